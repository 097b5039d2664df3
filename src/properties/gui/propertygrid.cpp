/*
 * PropertyGrid shows categories of captioned items in a two-column QTreeWidget, with a description
 * pane below it. setCategories rebuilds the flat m_rows list and the m_categories list, and each
 * tree item stores its indexes into them under kRowRole and kCategoryRole. Owner calls such as
 * setValue and setReadOnly change a Row and then call showRow, which repaints the tree row and any
 * open editor without emitting signals. User edits go through commitEdit, which emits valueChanged
 * and puts the old value back if the handler calls refuseChange. Editors are created by
 * PropertyGridDelegate, which asks the grid for them.
 */
#include "properties/gui/propertygrid.h"

#include "core/gui/colors.h"
#include "properties/gui/propertygrideditor.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zl604 {

namespace {

// A cancelled dialog gives an invalid QColor, so the result is nothing. Otherwise red goes in the
// low byte, green in the next and blue in bits 16–23. For example, red 0x12, green 0x34 and blue
// 0x56 give 0x00563412.
std::optional<quint32> askColour(quint32 current, QWidget* parent)
{
    const QColor chosen = QColorDialog::getColor(toQColor(current), parent);
    if (!chosen.isValid())
        return std::nullopt;
    // back to 0x00BBGGRR
    return static_cast<quint32>(chosen.red()) | (static_cast<quint32>(chosen.green()) << 8)
           | (static_cast<quint32>(chosen.blue()) << 16);
}

} // namespace

// Creates the editor of the selected row through the grid; the grid keeps the
// values, so there is nothing to copy between editor and model here.
class PropertyGridDelegate final : public QStyledItemDelegate {
public:
    // A throwaway QComboBox is measured once here, so every row is at least as tall as a combo-box
    // editor.
    explicit PropertyGridDelegate(PropertyGrid* grid) : QStyledItemDelegate(grid), m_grid(grid)
    {
        QComboBox probe;
        m_rowHeight = probe.sizeHint().height();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // The grid builds the editor for the row stored in the index.
        return m_grid->createEditor(parent, index);
    }
    void setEditorData(QWidget*, const QModelIndex&) const override {}
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // The editor covers the whole cell it edits.
        editor->setGeometry(option.rect);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The default hint is kept unless it is shorter than the combo-box height measured in the
        // constructor.
        size.setHeight(std::max(size.height(), m_rowHeight));
        return size;
    }

protected:
    // The editor handles its own keys and focus; the view must not close it.
    bool eventFilter(QObject*, QEvent*) override { return false; }

private:
    // The grid is also this delegate's QObject parent, so the delegate is deleted together with
    // the grid.
    PropertyGrid* m_grid;
    int m_rowHeight = 0;
};

// The colour chooser starts as askColour; setColourChooser can replace it.
PropertyGrid::PropertyGrid(QWidget* parent)
    : QWidget(parent), m_colourChooser(askColour)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("items"));
    m_tree->setColumnCount(2);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setUniformRowHeights(true);
    // The view's own edit triggers are off, so a click or key never opens an editor through the
    // view itself.
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setItemDelegate(new PropertyGridDelegate(this));
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    m_tree->header()->setStretchLastSection(true);
    // The caption column starts at the minimum width; setCategories widens it to fit the captions
    // once they are known.
    m_tree->header()->resizeSection(0, kMinimumCaptionColumn);
    layout->addWidget(m_tree, 1);

    auto* pane = new QFrame(this);
    pane->setObjectName(QStringLiteral("descriptionPane"));
    pane->setFrameShape(QFrame::StyledPanel);
    auto* paneLayout = new QVBoxLayout(pane);
    m_descriptionTitle = new QLabel(pane);
    m_descriptionTitle->setObjectName(QStringLiteral("descriptionTitle"));
    QFont bold = m_descriptionTitle->font();
    bold.setBold(true);
    m_descriptionTitle->setFont(bold);
    m_descriptionText = new QLabel(pane);
    m_descriptionText->setObjectName(QStringLiteral("description"));
    m_descriptionText->setWordWrap(true);
    m_descriptionText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Keeps room for at least three lines of help, even when the text is empty.
    m_descriptionText->setMinimumHeight(m_descriptionText->fontMetrics().lineSpacing() * 3);
    paneLayout->addWidget(m_descriptionTitle);
    paneLayout->addWidget(m_descriptionText, 1);
    layout->addWidget(pane);

    // A change of the current item goes to onCurrentChanged, which works from the row and category
    // roles.
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { onCurrentChanged(current); });
}

PropertyGrid::~PropertyGrid()
{
    // Nobody listens to a grid that is going; the editor just lets go of it.
    blockSignals(true);
    // m_editor is a QPointer, so it is null once the editor has been deleted, and then the call is
    // skipped.
    if (m_editor)
        m_editor->abandon();
}

void PropertyGrid::setCategories(const std::vector<GridCategory>& categories)
{
    // The open editor refers to a row index that is about to be discarded, so it is closed before
    // anything else.
    closeEditor();
    {
        // Blocking signals keeps clear() from reporting a current-item change while m_rows still
        // holds the old rows.
        const QSignalBlocker blocker(m_tree);
        m_tree->clear();
    }
    m_rows.clear();
    m_categories.clear();
    m_pendingScroll.clear();

    QFont bold = m_tree->font();
    bold.setBold(true);
    for (const GridCategory& category : categories) {
        const int c = static_cast<int>(m_categories.size());
        auto* header = new QTreeWidgetItem(m_tree, QStringList{category.caption});
        // A row index of -1 marks a category header. Item rows carry their index in m_rows
        // instead.
        header->setData(0, kRowRole, -1);
        header->setData(0, kCategoryRole, c);
        header->setFont(0, bold);
        header->setBackground(0, palette().brush(QPalette::Button));
        header->setFirstColumnSpanned(true);
        // Headers can be selected but not edited.
        header->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_categories.push_back({category.caption, category.description, header, {}});

        for (const GridItem& item : category.items) {
            // Row indexes run through all categories. Two categories of 2 and 3 items give rows
            // 0–1 and 2–4.
            const int r = static_cast<int>(m_rows.size());
            auto* row = new QTreeWidgetItem(header, QStringList{item.caption});
            row->setData(0, kRowRole, r);
            row->setData(0, kCategoryRole, c);
            // Column 1 also carries the row index, so an index into the value column leads back to
            // the Row.
            row->setData(1, kRowRole, r);
            row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            m_rows.push_back({item, row, c});
            m_categories.back().rows.push_back(r);
            showRow(r);
        }
        header->setExpanded(true);
    }
    // The columns are fitted only after every row exists, because the width depends on the widest
    // caption.
    fitCaptionColumn();
    updateGeometry();  // the sizes follow the captions and values
    // Empty title and text leave the pane blank until something is selected.
    showDescription({}, {});
}

int PropertyGrid::captionColumnWidth() const
{
    // Items sit one level below their category, whose branch mark takes a
    // level of its own; the style's item margins come on both sides.
    const QFontMetrics fm(m_tree->font());
    // The focus-frame margin plus one pixel is counted on each side of the caption.
    const int margins = 2 * (m_tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_tree) + 1);
    int width = kMinimumCaptionColumn;
    for (const Row& row : m_rows)
        width = std::max(width, 2 * m_tree->indentation() + fm.horizontalAdvance(row.item.caption) + margins +
                                    kCaptionSlack);
    return width;
}

void PropertyGrid::fitCaptionColumn()
{
    m_tree->header()->resizeSection(0, captionColumnWidth());
}

int PropertyGrid::valueColumnWidth(int mostChars) const
{
    // The widest value or choice, with room for an editor's swatch or
    // drop-down button; a longer text (a file name) scrolls in its editor.
    const QFontMetrics fm(m_tree->font());
    int width = 0;
    for (const Row& row : m_rows) {
        width = std::max(width, fm.horizontalAdvance(row.item.value));
        for (const QString& choice : row.item.choices)
            width = std::max(width, fm.horizontalAdvance(choice));
    }
    // The widest text is capped at mostChars average characters, then 2 font heights (swatch or
    // drop-down button) and 2 slacks are added. With widest 300, mostChars 16, average 7 and
    // height 16, this is 112 + 32 + 16 = 160.
    return std::min(width, mostChars * fm.averageCharWidth()) + 2 * fm.height() + 2 * kCaptionSlack;
}

QSize PropertyGrid::minimumSizeHint() const
{
    // The captions whole beside the values, a few rows and the description
    // pane's lines.
    const QFontMetrics fm(m_tree->font());
    const int scrollBar = m_tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_tree);
    // Taking the maximum with the font height keeps a row at least one text line tall when row 0's
    // hint is smaller.
    const int rowHeight = std::max(m_tree->sizeHintForRow(0), fm.height());
    const QWidget* pane = m_descriptionText->parentWidget();
    return {captionColumnWidth() + valueColumnWidth(kMinimumValueChars) + 2 * m_tree->frameWidth() + scrollBar,
            kMinimumRows * rowHeight + 2 * m_tree->frameWidth() + scrollBar + pane->minimumSizeHint().height()};
}

QSize PropertyGrid::sizeHint() const
{
    const int width = captionColumnWidth() + valueColumnWidth(kWidestValueChars) + 2 * m_tree->frameWidth() +
                      m_tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_tree);
    // Only the width is computed here. The height comes from the layout's own hint.
    return {width, QWidget::sizeHint().height()};
}

// Categories are rebuilt from the current Rows, so the result includes both owner and user changes
// and the read-only flags.
std::vector<GridCategory> PropertyGrid::categories() const
{
    std::vector<GridCategory> result;
    for (const CategoryRow& category : m_categories) {
        GridCategory described{category.caption, category.description, {}};
        for (int r : category.rows)
            described.items.push_back(m_rows[r].item);
        result.push_back(std::move(described));
    }
    return result;
}

// ---- lookup ----------------------------------------------------------------------

int PropertyGrid::rowIndex(const QString& caption) const
{
    // This is a linear search that returns the first match. It relies on captions being unique.
    // Unknown captions give -1.
    const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                    [&caption](const Row& row) { return row.item.caption == caption; });
    return found == m_rows.end() ? -1 : static_cast<int>(found - m_rows.begin());
}

int PropertyGrid::categoryIndex(const QString& caption) const
{
    const auto found = std::find_if(m_categories.begin(), m_categories.end(),
                                    [&caption](const CategoryRow& c) { return c.caption == caption; });
    return found == m_categories.end() ? -1 : static_cast<int>(found - m_categories.begin());
}

bool PropertyGrid::hasItem(const QString& caption) const { return rowIndex(caption) >= 0; }
bool PropertyGrid::hasCategory(const QString& caption) const { return categoryIndex(caption) >= 0; }

// Returns a copy of the item. Changing it does not change the grid.
std::optional<GridItem> PropertyGrid::item(const QString& caption) const
{
    const int r = rowIndex(caption);
    if (r < 0)
        return std::nullopt;
    return m_rows[r].item;
}

QString PropertyGrid::value(const QString& caption) const
{
    const int r = rowIndex(caption);
    return r < 0 ? QString() : m_rows[r].item.value;
}

QString PropertyGrid::categoryOf(const QString& itemCaption) const
{
    const int r = rowIndex(itemCaption);
    return r < 0 ? QString() : m_categories[m_rows[r].category].caption;
}

QStringList PropertyGrid::itemCaptions(const QString& categoryCaption) const
{
    QStringList captions;
    const int c = categoryIndex(categoryCaption);
    if (c >= 0)
        for (int r : m_categories[c].rows)
            captions << m_rows[r].item.caption;
    return captions;
}

// ---- the owner's changes ------------------------------------------------------------

bool PropertyGrid::setValue(const QString& caption, const QString& text)
{
    const int r = rowIndex(caption);
    if (r < 0)
        return false;
    // No read-only check and no valueChanged here, so the owner can set values the user cannot
    // edit.
    m_rows[r].item.value = text;
    showRow(r);
    return true;
}

bool PropertyGrid::setItemReadOnly(const QString& caption, bool readOnly)
{
    const int r = rowIndex(caption);
    if (r < 0)
        return false;
    m_rows[r].item.readOnly = readOnly;
    showRow(r);
    return true;
}

bool PropertyGrid::isItemReadOnly(const QString& caption) const
{
    const int r = rowIndex(caption);
    return r >= 0 && effectiveReadOnly(m_rows[r]);
}

void PropertyGrid::setReadOnly(bool readOnly)
{
    // The items' own flags stay as they are. Each row is repainted so that the greyed text and the
    // open editor follow the new state.
    m_readOnly = readOnly;
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r)
        showRow(r);
}

bool PropertyGrid::effectiveReadOnly(const Row& row) const
{
    // An item counts as read-only when either the grid or the item itself is read-only.
    return m_readOnly || row.item.readOnly;
}

// Puts an item's value and state into its tree row and, when it is the
// selected one, into the open editor.
void PropertyGrid::showRow(int index)
{
    const Row& row = m_rows[index];
    QTreeWidgetItem* treeItem = row.treeItem;
    if (row.item.kind == GridItemKind::Colour) {
        // A colour value is held as the decimal text of the packed number. Text that is not a
        // number converts to 0.
        const quint32 colour = row.item.value.toUInt();
        treeItem->setText(1, colourValueText(colour));
        treeItem->setIcon(1, colourSwatch(colour));
    } else {
        treeItem->setText(1, row.item.value);
    }
    const bool readOnly = effectiveReadOnly(row);
    // Read-only rows are drawn with the disabled palette's text colour.
    const QBrush text = palette().brush(readOnly ? QPalette::Disabled : QPalette::Active, QPalette::Text);
    treeItem->setForeground(0, text);
    treeItem->setForeground(1, text);
    treeItem->setToolTip(0, row.item.help);
    // The open editor is reloaded only when it shows this row.
    if (m_editor && m_editorRow == index)
        m_editor->load(row.item, readOnly);
}

// ---- the user's changes ---------------------------------------------------------------

void PropertyGrid::beginEdit(const QString& caption)
{
    // Only one edit can be open at a time. A begin while another is open is ignored, and endEdit
    // acts only for the caption that began.
    if (!m_editing.isEmpty())
        return;
    m_editing = caption;
    emit editBegins(caption);
}

void PropertyGrid::endEdit(const QString& caption)
{
    if (m_editing != caption)
        return;
    m_editing.clear();
    emit editEnds(caption);
}

void PropertyGrid::commitEdit(const QString& caption, const QString& text)
{
    const int r = rowIndex(caption);
    // m_committing is set while a valueChanged handler runs, so a commit made from inside a
    // handler is dropped.
    if (r < 0 || m_committing >= 0)
        return;
    if (effectiveReadOnly(m_rows[r]) || m_rows[r].item.value == text) {
        showRow(r);  // an editor showing something else gets the value back
        return;
    }
    // The old value is kept so that a refusal can put it back. For example, if "5" is changed to
    // "9" and refused, the row and its editor show "5" again.
    const QString before = m_rows[r].item.value;
    m_rows[r].item.value = text;
    showRow(r);

    // refuseChange sets m_refused only while m_committing marks this row, that is, only during the
    // emit below.
    m_committing = r;
    m_refused = false;
    emit valueChanged(caption, text);
    m_committing = -1;

    // The handler may have rebuilt the grid; find the item again.
    const int now = rowIndex(caption);
    // If the handler removed the item, there is nothing to restore.
    if (m_refused && now >= 0) {
        m_rows[now].item.value = before;
        showRow(now);
    }
    m_refused = false;
}

void PropertyGrid::refuseChange()
{
    if (m_committing >= 0)
        m_refused = true;
}

void PropertyGrid::pressButton(const QString& caption)
{
    const int r = rowIndex(caption);
    // An item's own read-only flag guards its value only: its button is the
    // owner's command and waits only while the whole grid is read-only.
    if (r < 0 || !m_rows[r].item.hasButton || m_readOnly)
        return;
    emit buttonPressed(caption);
}

void PropertyGrid::chooseColour(const QString& caption)
{
    const int r = rowIndex(caption);
    // The colour dialog opens only for a colour item that is editable.
    if (r < 0 || m_rows[r].item.kind != GridItemKind::Colour || effectiveReadOnly(m_rows[r]))
        return;
    // The begin and end calls surround the dialog, so the owner gets editBegins and editEnds even
    // when the dialog is cancelled.
    beginEdit(caption);
    const std::optional<quint32> chosen = m_colourChooser(m_rows[r].item.value.toUInt(), this);
    if (chosen)
        commitEdit(caption, QString::number(*chosen));
    endEdit(caption);
}

void PropertyGrid::setColourChooser(ColourChooser chooser)
{
    // An empty chooser puts askColour back.
    m_colourChooser = chooser ? std::move(chooser) : ColourChooser(askColour);
}

} // namespace zl604
