// The property grid: which row is selected, the editor over its value, the
// description pane, and scrolling rows into view.

#include "properties/gui/propertygrid.h"

#include "properties/gui/propertygrideditor.h"

#include <QLabel>
#include <QTreeWidget>

namespace zl604 {

// ---- selection and scrolling ---------------------------------------------------------

bool PropertyGrid::selectItem(const QString& caption)
{
    // A negative index means no row has this caption, and nothing is selected then. The row's tree
    // item is taken to sit under a category item, and that parent is opened so the row can be
    // reached.
    const int r = rowIndex(caption);
    if (r < 0)
        return false;
    m_rows[r].treeItem->parent()->setExpanded(true);
    m_tree->setCurrentItem(m_rows[r].treeItem);
    m_tree->scrollToItem(m_rows[r].treeItem);
    return true;
}

bool PropertyGrid::selectCategory(const QString& caption)
{
    const int c = categoryIndex(caption);
    if (c < 0)
        return false;
    m_tree->setCurrentItem(m_categories[c].treeItem);
    scrollToCategory(c);
    return true;
}

QString PropertyGrid::selectedCaption() const
{
    const QTreeWidgetItem* current = m_tree->currentItem();
    return current == nullptr ? QString() : current->text(0);
}

// Unlike selectItem, this leaves the current item, and so the open editor, as they are. It only
// opens the row's category and scrolls as little as needed to show the row.
bool PropertyGrid::EnsureVisible(const QString& caption)
{
    const int r = rowIndex(caption);
    if (r < 0)
        return false;
    m_rows[r].treeItem->parent()->setExpanded(true);
    m_tree->scrollToItem(m_rows[r].treeItem, QAbstractItemView::EnsureVisible);
    // A hidden grid has no viewport size yet; do it again when it is shown.
    if (!isVisible())
        m_pendingScroll = caption;
    return true;
}

bool PropertyGrid::ensureCategoryVisible(const QString& caption)
{
    const int c = categoryIndex(caption);
    if (c < 0)
        return false;
    scrollToCategory(c);
    return true;
}

// index must be a valid position in m_categories; both callers check it through categoryIndex
// first.
void PropertyGrid::scrollToCategory(int index)
{
    const CategoryRow& category = m_categories[index];
    category.treeItem->setExpanded(true);
    // The last item first, then the header: the whole category when it fits,
    // else its header at the top.
    if (!category.rows.empty())
        m_tree->scrollToItem(m_rows[category.rows.back()].treeItem, QAbstractItemView::EnsureVisible);
    // Example: with room for 10 rows, a category of 4 rows is shown whole after the first call, so
    // this call does not move. With 30 rows, this call scrolls back up until the header is the top
    // line.
    m_tree->scrollToItem(category.treeItem, QAbstractItemView::EnsureVisible);
    if (!isVisible())
        m_pendingScroll = category.caption;
}

// The caption is copied and cleared before use, so the call below starts from an empty pending
// value. hasItem tells a row caption from a category caption; a caption that matches neither leads
// to nothing.
void PropertyGrid::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_pendingScroll.isEmpty()) {
        const QString caption = m_pendingScroll;
        m_pendingScroll.clear();
        if (hasItem(caption))
            EnsureVisible(caption);
        else
            ensureCategoryVisible(caption);
    }
}

bool PropertyGrid::setCategoryExpanded(const QString& caption, bool expanded)
{
    const int c = categoryIndex(caption);
    if (c < 0)
        return false;
    m_categories[c].treeItem->setExpanded(expanded);
    return true;
}

bool PropertyGrid::isCategoryExpanded(const QString& caption) const
{
    const int c = categoryIndex(caption);
    return c >= 0 && m_categories[c].treeItem->isExpanded();
}

// A row caption is looked up before a category caption. The result is true only when the item's
// whole rectangle lies inside the viewport, so a row cut off at the edge counts as not visible.
bool PropertyGrid::isRowVisible(const QString& caption) const
{
    const QTreeWidgetItem* treeItem = nullptr;
    if (const int r = rowIndex(caption); r >= 0)
        treeItem = m_rows[r].treeItem;
    else if (const int c = categoryIndex(caption); c >= 0)
        treeItem = m_categories[c].treeItem;
    if (treeItem == nullptr)
        return false;
    const QRect rect = m_tree->visualItemRect(treeItem);
    // visualItemRect gives an invalid rectangle for an item it cannot place, such as one under a
    // collapsed category, and that fails the first test.
    return rect.isValid() && m_tree->viewport()->rect().contains(rect);
}

QString PropertyGrid::descriptionText() const
{
    return m_descriptionText->text();
}

void PropertyGrid::showDescription(const QString& title, const QString& text)
{
    m_descriptionTitle->setText(title);
    m_descriptionText->setText(text);
}

// The previous row's editor is closed first, which abandons any unfinished text. Category items
// carry a negative kRowRole and their index in kCategoryRole; they show their description but get
// no editor and no itemSelected signal.
void PropertyGrid::onCurrentChanged(QTreeWidgetItem* current)
{
    closeEditor();
    if (current == nullptr) {
        showDescription({}, {});
        return;
    }
    const int r = current->data(0, kRowRole).toInt();
    if (r < 0) {
        const CategoryRow& category = m_categories[current->data(0, kCategoryRole).toInt()];
        showDescription(category.caption, category.description);
        return;
    }
    showDescription(m_rows[r].item.caption, m_rows[r].item.help);
    openEditor(r);
    emit itemSelected(m_rows[r].item.caption);
}

void PropertyGrid::openEditor(int index)
{
    m_editorRow = index;
    m_tree->openPersistentEditor(m_rows[index].treeItem, 1);
}

// m_editorRow is -1 when no editor is open, so a second call does nothing. The state is cleared
// before the tree closes the editor, and the row is checked against m_rows because the rows may
// have changed since the editor opened.
void PropertyGrid::closeEditor()
{
    if (m_editorRow < 0)
        return;
    const int row = m_editorRow;
    if (m_editor)
        m_editor->abandon();
    m_editor = nullptr;
    m_editorRow = -1;
    if (row < static_cast<int>(m_rows.size()))
        m_tree->closePersistentEditor(m_rows[row].treeItem, 1);
}

// This is called with the model index of the cell being edited; category items and out-of-range
// rows get no editor. The new editor is recorded with its row so that closeEditor can abandon it
// later.
QWidget* PropertyGrid::createEditor(QWidget* parent, const QModelIndex& index)
{
    const int r = index.data(kRowRole).toInt();
    if (r < 0 || r >= static_cast<int>(m_rows.size()))
        return nullptr;
    auto* editor = new PropertyGridEditor(this, m_rows[r].item, effectiveReadOnly(m_rows[r]), parent);
    m_editor = editor;
    m_editorRow = r;
    return editor;
}

} // namespace zl604
