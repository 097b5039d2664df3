#pragma once
// What a property grid shows, as plain data: categories with their items, each
// item with its caption, kind, choices, current value as text, read-only state,
// "..." button and help. The grid widget renders such a description and knows
// nothing about where the values come from, so the display-property pages and
// the device-setting tables can both feed it.

#include "properties/propertypages.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

namespace zl604 {

enum class GridItemKind {
    Colour,       // value: the 0x00BBGGRR colour as decimal text
    Enumeration,  // value: the text of the chosen entry of `choices` (empty: none chosen)
    Text,         // value: the text itself (numbers already formatted)
};

struct GridItem {
    QString caption;
    GridItemKind kind = GridItemKind::Text;
    QStringList choices;
    QString value;
    bool readOnly = false;
    bool hasButton = false;  // a "..." button inside the item
    QString help;            // lines joined by '\n'

    friend bool operator==(const GridItem&, const GridItem&) = default;
};

struct GridCategory {
    QString caption;
    QString description;  // lines joined by '\n'
    std::vector<GridItem> items;

    friend bool operator==(const GridCategory&, const GridCategory&) = default;
};

// The grid description of one display-property page, values taken from the
// model the page is bound to.
[[nodiscard]] std::vector<GridCategory> describePage(const PropertyPage& page,
                                                     const QLocale& locale = QLocale());

// The value text of one item as its grid shows it.
[[nodiscard]] QString gridValueText(const PropertyItem& item, const QLocale& locale = QLocale());

} // namespace zl604
