#pragma once
// The property pages of the display properties, described as data. The
// property grid renders these pages, and the properties file walks them in
// the same order, identifying every value by its item caption. Items are bound
// to the fields of one DisplayProperties record by pointer, so a page is valid
// only as long as the record it was built from.

#include "properties/displayproperties.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <optional>
#include <variant>
#include <vector>

namespace zl604 {

enum class PropertyKind {
    Color,   // a colour chooser; value 0x00BBGGRR
    Enum,    // a choice among fixed texts, value = the choice's code
    Number,  // a text holding a formatted number (ranges, angles, duration)
    Text,    // free text (file names, comment)
};

struct EnumChoice {
    QString text;
    qint16 code = 0;

    friend bool operator==(const EnumChoice&, const EnumChoice&) = default;
};

// The model field an item shows and edits.
using PropertyBinding = std::variant<quint32*, qint16*, qint32*, float*, double*, QString*>;

struct PropertyItem {
    QString caption;
    QStringList help;                 // help text, one entry per line
    PropertyKind kind = PropertyKind::Text;
    std::vector<EnumChoice> choices;  // Enum items only
    std::optional<ValueRange> range;  // accepted values of Number items
    QString format;                   // display format mask of Number items
    bool hasFileButton = false;       // the grid offers a file chooser for the value
    PropertyBinding binding{};
    // Set when the item is locked by an auto-range switch: the item is
    // read-only while that switch is non-zero (see refreshReadOnly()).
    const qint16* lockedBy = nullptr;
    bool readOnly = false;

    // The help lines joined by line breaks, as the grid's description shows them.
    [[nodiscard]] QString description() const;
};

struct PropertyCategory {
    QString caption;
    QString description;
    std::vector<PropertyItem> items;
};

struct PropertyPage {
    QString name;       // grid name: "prpListText", "prpListYt", ...
    int dataKind = -1;  // 0..2 for the per-kind pages, -1 for 3D and capture
    std::vector<PropertyCategory> categories;
};

// Builders, one per grid. `locale` formats the "Valid range" lines.
[[nodiscard]] PropertyPage buildTextPage(DisplayProperties& model, int kind,
                                         const QLocale& locale = QLocale());
[[nodiscard]] PropertyPage buildYtPage(DisplayProperties& model, int kind,
                                       const QLocale& locale = QLocale());
[[nodiscard]] PropertyPage buildNoiseAnaPage(DisplayProperties& model, int kind,
                                             const QLocale& locale = QLocale());
[[nodiscard]] PropertyPage buildDriftPage(DisplayProperties& model, int kind,
                                          const QLocale& locale = QLocale());
[[nodiscard]] PropertyPage build3DViewPage(DisplayProperties& model);
[[nodiscard]] PropertyPage buildCapturePage(DisplayProperties& model);

// The 14 pages in the order of the properties file: Text kinds 0..2, Y/t kinds
// 0..2, noise analysis kinds 0..2, drift kinds 0..2, 3D view, capture.
[[nodiscard]] std::vector<PropertyPage> allPagesInFileOrder(DisplayProperties& model,
                                                            const QLocale& locale = QLocale());

// Every item of a page in grid order (category by category).
[[nodiscard]] std::vector<PropertyItem*> itemsInOrder(PropertyPage& page);
[[nodiscard]] std::vector<const PropertyItem*> itemsInOrder(const PropertyPage& page);

// The item with exactly this caption, or nullptr.
[[nodiscard]] PropertyItem* findItem(PropertyPage& page, QStringView caption);
[[nodiscard]] const PropertyItem* findItem(const PropertyPage& page, QStringView caption);

// Recomputes the read-only state of every locked item from its switch.
void refreshReadOnly(PropertyPage& page);

// ---- access to the bound field ----------------------------------------------------

// The field's value as a number (a text field gives the numeric start of its text).
[[nodiscard]] double boundNumber(const PropertyBinding& binding);
// Stores a number into the field: integers are rounded half to even and
// saturate at their type's limits, a text field gets the number's default text.
void setBoundNumber(const PropertyBinding& binding, double value);
// The field's value as the grid shows it: text fields as they are, Number items
// in their format mask, everything else as its decimal value.
[[nodiscard]] QString displayText(const PropertyItem& item, const QLocale& locale = QLocale());

} // namespace zl604
