#pragma once
// The editor the property grid puts over the value of its selected item: a
// line edit for text, a combo box for choices, a swatch button for colours,
// and the item's "..." button. It reports to its grid; the grid decides.

#include "properties/griddescription.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QIcon;
class QLabel;
class QLineEdit;
class QToolButton;

namespace zl604 {

class PropertyGrid;

class PropertyGridEditor final : public QWidget {
    Q_OBJECT
public:
    PropertyGridEditor(PropertyGrid* grid, const GridItem& item, bool readOnly, QWidget* parent);

    // Shows the item's value and read-only state (after a change by the owner).
    void load(const GridItem& item, bool readOnly);
    // Ends a text edit in progress without taking its text (the editor closes).
    void abandon();
    [[nodiscard]] const QString& caption() const { return m_caption; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onTextEdited();
    void finishText();
    void revertText();

    QPointer<PropertyGrid> m_grid;
    QString m_caption;
    GridItemKind m_kind;
    QLineEdit* m_line = nullptr;
    QComboBox* m_combo = nullptr;
    QToolButton* m_swatch = nullptr;
    QLabel* m_colourText = nullptr;
    QToolButton* m_button = nullptr;
    QString m_loaded;
    bool m_editing = false;
};

// "&H00BBGGRR&": how a colour's value reads in the grid.
[[nodiscard]] QString colourValueText(quint32 colour);
// A small framed square of the colour.
[[nodiscard]] QIcon colourSwatch(quint32 colour);

} // namespace zl604
