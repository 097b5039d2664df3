/*
 * Builds the widget the property grid lays over the selected item's value and passes the user's
 * actions back to the grid, which decides what they do. By the item's kind it holds a colour
 * swatch button with the colour's text, a combo box of choices, or a frameless line edit, plus a
 * "..." button when the item has one. load() fills these widgets and can run again to refresh the
 * value and read-only state. A text edit gets beginEdit at its first keystroke and endEdit at its
 * end, with commitEdit on Enter or focus loss but none on Escape or abandon(). A combo choice
 * sends all three calls at once.
 */
#include "properties/gui/propertygrideditor.h"

#include "core/gui/colors.h"
#include "properties/gui/propertygrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace zl604 {

QIcon colourSwatch(quint32 colour)
{
    // Framed, so that a colour like the background's still shows.
    QPixmap pixmap(16, 12);
    pixmap.fill(toQColor(colour));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // A one-pixel pen draws a rectangle one pixel wider and taller than given, so the rectangle is
    // shrunk by one to keep the frame on the 16 by 12 pixmap's edge pixels.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

QString colourValueText(quint32 colour)
{
    // The value is written as eight upper-case hex digits, zero-padded, between &H and &: 0xFF
    // gives &H000000FF&, and 0x1A2B3C gives &H001A2B3C&.
    return QStringLiteral("&H") + QStringLiteral("%1").arg(colour, 8, 16, QLatin1Char('0')).toUpper()
           + QStringLiteral("&");
}

PropertyGridEditor::PropertyGridEditor(PropertyGrid* grid, const GridItem& item, bool readOnly,
                                       QWidget* parent)
    : QWidget(parent), m_grid(grid), m_caption(item.caption), m_kind(item.kind)
{
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    switch (m_kind) {
    case GridItemKind::Colour:
        m_swatch = new QToolButton(this);
        m_swatch->setObjectName(QStringLiteral("colourButton"));
        m_swatch->setAutoRaise(true);
        m_swatch->setToolTip(QStringLiteral("Choose a colour"));
        layout->addWidget(m_swatch);
        // A label, not the button's text: '&' would be taken for a shortcut there.
        m_colourText = new QLabel(this);
        m_colourText->setObjectName(QStringLiteral("colourText"));
        m_colourText->setTextFormat(Qt::PlainText);
        layout->addWidget(m_colourText, 1);
        connect(m_swatch, &QToolButton::clicked, this, [this] {
            if (m_grid)
                m_grid->chooseColour(m_caption);
        });
        break;
    case GridItemKind::Enumeration:
        m_combo = new QComboBox(this);
        m_combo->setObjectName(QStringLiteral("valueChoice"));
        m_combo->addItems(item.choices);
        layout->addWidget(m_combo);
        // activated: only the user's choices, not load()'s.
        connect(m_combo, &QComboBox::activated, this, [this](int index) {
            if (!m_grid)
                return;
            // The caption is held in a local for the whole sequence. commitEdit can lead the grid
            // to close this editor, and abandon() clears m_grid, which is why it is checked again
            // before endEdit.
            const QString caption = m_caption;
            m_grid->beginEdit(caption);
            m_grid->commitEdit(caption, m_combo->itemText(index));
            if (m_grid)
                m_grid->endEdit(caption);
        });
        break;
    case GridItemKind::Text:
        m_line = new QLineEdit(this);
        m_line->setObjectName(QStringLiteral("valueEdit"));
        m_line->setFrame(false);
        m_line->installEventFilter(this);
        layout->addWidget(m_line);
        connect(m_line, &QLineEdit::textEdited, this, &PropertyGridEditor::onTextEdited);
        connect(m_line, &QLineEdit::returnPressed, this, &PropertyGridEditor::finishText);
        // returnPressed and editingFinished both end the edit; finishText lets only the first of
        // them through.
        connect(m_line, &QLineEdit::editingFinished, this, &PropertyGridEditor::finishText);
        break;
    }

    if (item.hasButton) {
        m_button = new QToolButton(this);
        m_button->setObjectName(QStringLiteral("itemButton"));
        m_button->setText(QStringLiteral("..."));
        layout->addWidget(m_button);
        connect(m_button, &QToolButton::clicked, this, [this] {
            if (m_grid)
                m_grid->pressButton(m_caption);
        });
    }
    load(item, readOnly);
}

void PropertyGridEditor::load(const GridItem& item, bool readOnly)
{
    m_loaded = item.value;
    switch (m_kind) {
    case GridItemKind::Colour: {
        const quint32 colour = item.value.toUInt();
        m_swatch->setIcon(colourSwatch(colour));
        m_colourText->setText(colourValueText(colour));
        m_swatch->setEnabled(!readOnly);
        break;
    }
    case GridItemKind::Enumeration:
        // A value that is not among the choices gives index -1, which leaves the combo with no
        // current item.
        m_combo->setCurrentIndex(static_cast<int>(item.choices.indexOf(item.value)));
        m_combo->setEnabled(!readOnly);
        break;
    case GridItemKind::Text:
        // While the user is typing, a reload from the grid keeps the typed text and only updates
        // the read-only state.
        if (!m_editing)
            m_line->setText(item.value);
        m_line->setReadOnly(readOnly);
        break;
    }
    if (m_button != nullptr)
        m_button->setEnabled(m_grid && !m_grid->isReadOnly());
}

void PropertyGridEditor::abandon()
{
    // Only an edit in progress is reverted and reported, with endEdit and without commitEdit.
    if (m_editing) {
        m_editing = false;
        if (m_line != nullptr)
            m_line->setText(m_loaded);
        if (m_grid)
            m_grid->endEdit(m_caption);
    }
    m_grid = nullptr;  // the editor is going; it reports nothing more
}

bool PropertyGridEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_line && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        revertText();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PropertyGridEditor::onTextEdited()
{
    // textEdited comes only from the user's typing, not from setText, so load() and revertText()
    // start no edit. The m_editing flag makes beginEdit go out once per edit.
    if (m_editing || !m_grid)
        return;
    m_editing = true;
    m_grid->beginEdit(m_caption);
}

void PropertyGridEditor::finishText()
{
    // Enter gives both returnPressed and editingFinished; a message box raised
    // by the owner takes the focus and gives another editingFinished.
    if (!m_editing || !m_grid)
        return;
    // m_editing is cleared before commitEdit, so if the grid closes this editor during the commit,
    // abandon() sends no second endEdit. The local QPointer still reaches the grid for the single
    // endEdit here, and it is null if the grid itself was destroyed.
    m_editing = false;
    const QString caption = m_caption;
    const QPointer<PropertyGrid> grid = m_grid;
    grid->commitEdit(caption, m_line->text());
    if (grid)
        grid->endEdit(caption);
}

void PropertyGridEditor::revertText()
{
    m_line->setText(m_loaded);
    if (!m_editing || !m_grid)
        return;
    m_editing = false;
    m_grid->endEdit(m_caption);
}

} // namespace zl604
