#pragma once
// A property grid: collapsible categories of items, each item a caption and a
// value that is a colour, a choice among fixed texts or free text, with an
// optional "..." button, and a description pane for the selected item's help.
// It is filled from a plain description (griddescription.h) and knows nothing
// about what the values mean: the owner validates each change and may refuse
// it, which puts the value from before the change back.
//
// Items are addressed by their caption, which is unique among the items of a
// grid; categories by theirs.

#include "properties/griddescription.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QModelIndex;
class QTreeWidget;
class QTreeWidgetItem;

namespace zl604 {

class PropertyGridEditor;

class PropertyGrid final : public QWidget {
    Q_OBJECT
public:
    // Asks the user for a colour; nothing when cancelled. The default shows QColorDialog.
    using ColourChooser = std::function<std::optional<quint32>(quint32 current, QWidget* parent)>;

    explicit PropertyGrid(QWidget* parent = nullptr);
    ~PropertyGrid() override;

    // Replaces every category and item.
    void setCategories(const std::vector<GridCategory>& categories);
    // The grid as it stands now (values, read-only states).
    [[nodiscard]] std::vector<GridCategory> categories() const;

    // ---- lookup ------------------------------------------------------------------
    [[nodiscard]] bool hasItem(const QString& caption) const;
    [[nodiscard]] bool hasCategory(const QString& caption) const;
    [[nodiscard]] std::optional<GridItem> item(const QString& caption) const;
    // The value text of an item; empty for an unknown caption.
    [[nodiscard]] QString value(const QString& caption) const;
    // Caption of the category holding the item; empty for an unknown caption.
    [[nodiscard]] QString categoryOf(const QString& itemCaption) const;
    [[nodiscard]] QStringList itemCaptions(const QString& categoryCaption) const;

    // ---- the owner's changes (no valueChanged) -------------------------------------
    bool setValue(const QString& caption, const QString& text);
    bool setItemReadOnly(const QString& caption, bool readOnly);
    // Read-only for the user: the item's own flag or the whole grid's.
    [[nodiscard]] bool isItemReadOnly(const QString& caption) const;
    // Makes every item read-only without touching the items' own flags.
    void setReadOnly(bool readOnly);
    [[nodiscard]] bool isReadOnly() const { return m_readOnly; }

    // ---- selection and scrolling ----------------------------------------------------
    bool selectItem(const QString& caption);
    bool selectCategory(const QString& caption);
    // Caption of the selected item or category; empty when nothing is selected.
    [[nodiscard]] QString selectedCaption() const;
    // Scrolls the item (and so its category) into view, expanding the category.
    bool EnsureVisible(const QString& caption);
    // Scrolls a category into view: its header and as many of its items as fit.
    bool ensureCategoryVisible(const QString& caption);
    bool setCategoryExpanded(const QString& caption, bool expanded);
    [[nodiscard]] bool isCategoryExpanded(const QString& caption) const;
    // The item's or category's row lies wholly inside the visible part of the grid.
    [[nodiscard]] bool isRowVisible(const QString& caption) const;
    // The description pane: the selected item's help (a category's description).
    [[nodiscard]] QString descriptionText() const;

    // ---- the user's changes ---------------------------------------------------------
    // What an editor does when the user finished a new value: the item takes the
    // text and valueChanged is emitted; nothing happens for a read-only item or
    // an unchanged value.
    void commitEdit(const QString& caption, const QString& text);
    // Called from a valueChanged handler: the item gets back the value it had before.
    void refuseChange();
    // The item's "..." button was pressed (ignored while the whole grid is
    // read-only; an item read-only by its own flag keeps a working button).
    void pressButton(const QString& caption);
    // The colour chooser of a colour item, as its swatch button opens it.
    void chooseColour(const QString& caption);
    void setColourChooser(ColourChooser chooser);

    // Wide enough for every caption whole and the widest value beside it.
    [[nodiscard]] QSize sizeHint() const override;
    // Every caption whole beside the values (up to kMinimumValueChars), a few rows high.
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    void itemSelected(const QString& caption);
    void editBegins(const QString& caption);
    void editEnds(const QString& caption);
    void valueChanged(const QString& caption, const QString& newText);
    void buttonPressed(const QString& caption);

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class PropertyGridEditor;
    friend class PropertyGridDelegate;

    // Tree rows carry which entry of the grid they show.
    static constexpr int kRowRole = Qt::UserRole;           // index into m_rows, or -1
    static constexpr int kCategoryRole = Qt::UserRole + 1;  // index into m_categories

    struct Row {
        GridItem item;
        QTreeWidgetItem* treeItem = nullptr;
        int category = -1;
    };
    struct CategoryRow {
        QString caption;
        QString description;
        QTreeWidgetItem* treeItem = nullptr;
        std::vector<int> rows;
    };

    // The caption column holds the widest caption whole (never narrower than
    // kMinimumCaptionColumn); the value column takes the rest.
    static constexpr int kMinimumCaptionColumn = 160;
    static constexpr int kCaptionSlack = 8;
    static constexpr int kWidestValueChars = 32;
    static constexpr int kMinimumValueChars = 16;
    static constexpr int kMinimumRows = 6;
    [[nodiscard]] int captionColumnWidth() const;
    // Room for the values, texts longer than `mostChars` average characters cut.
    [[nodiscard]] int valueColumnWidth(int mostChars) const;
    void fitCaptionColumn();

    [[nodiscard]] int rowIndex(const QString& caption) const;
    [[nodiscard]] int categoryIndex(const QString& caption) const;
    [[nodiscard]] bool effectiveReadOnly(const Row& row) const;
    void showRow(int index);
    void onCurrentChanged(QTreeWidgetItem* current);
    void openEditor(int index);
    void closeEditor();
    void showDescription(const QString& title, const QString& text);
    void scrollToCategory(int index);

    // editor hand-offs
    QWidget* createEditor(QWidget* parent, const QModelIndex& index);
    void beginEdit(const QString& caption);
    void endEdit(const QString& caption);

    QTreeWidget* m_tree = nullptr;
    QLabel* m_descriptionTitle = nullptr;
    QLabel* m_descriptionText = nullptr;
    std::vector<Row> m_rows;
    std::vector<CategoryRow> m_categories;
    QPointer<PropertyGridEditor> m_editor;
    int m_editorRow = -1;
    QString m_editing;        // caption of the item whose edit has begun
    int m_committing = -1;    // row whose valueChanged is being handled
    bool m_refused = false;
    bool m_readOnly = false;
    QString m_pendingScroll;  // item or category to bring into view once the grid is shown
    ColourChooser m_colourChooser;
};

} // namespace zl604
