#pragma once
// The properties editor's rules for a changed item value: whether it is taken,
// in which form it is shown from then on, and the message when it is refused.
// Also how an accepted value is written into the model. No widgets here; the
// properties window only shows what these functions decide.

#include "properties/propertypages.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace zl604 {

// Which grid a page belongs to, from the page's name.
enum class PageKind { Text, PlotYt, NoiseAna, Drift, View3D, Capture, Other };
[[nodiscard]] PageKind pageKindOf(const PropertyPage& page);

enum class EditOutcome {
    Unchanged,  // the value equals the current one: nothing to do
    Accepted,   // `text` is the value the item shows from now on
    Refused,    // the old value goes back; `message` says why (may be empty)
};

struct EditVerdict {
    EditOutcome outcome = EditOutcome::Unchanged;
    QString text;
    QString message;
};

// Checks `newText` for `item` of `page`. The current value is the one of the
// model field the item is bound to; partner items (the other end of an axis)
// are looked up on the same page by exchanging the words in the caption.
[[nodiscard]] EditVerdict validateEdit(const PropertyPage& page, const PropertyItem& item,
                                       const QString& newText, const QLocale& locale = QLocale());

struct ApplyResult {
    bool applied = false;         // false: the text could not be read as the item's value
    QStringList readOnlyChanged;  // captions of items of the page whose read-only state flipped
};

// Writes an accepted value text into the item's model field (colours and
// codes as integers, numbers read in `locale`, texts as they are) and
// recomputes the read-only state of the items locked by auto-range switches.
[[nodiscard]] ApplyResult applyItemText(PropertyPage& page, PropertyItem& item, const QString& text,
                                        const QLocale& locale = QLocale());

// The caption with the words `a` and `b` exchanged wherever they stand as
// whole words: "Channel 1 Y-Axis Top Trace A" <-> "Channel 1 Y-Axis Bot Trace A".
[[nodiscard]] QString exchangeWords(const QString& caption, QStringView a, QStringView b);

// The capture file name was typed into the grid or picked with the file dialog;
// the two ways use different words in their messages.
enum class CaptureNameSource { Entered, Selected };

// The message refusing `name` as capture file, or nothing when it will do:
// at least 5 characters (blanks at the ends do not count), the suffix ".dat"
// in any case, and a folder that exists.
[[nodiscard]] std::optional<QString> captureFileNameProblem(const QString& name,
                                                            CaptureNameSource source);

} // namespace zl604
