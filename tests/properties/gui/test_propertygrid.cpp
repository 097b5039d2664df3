// The property grid on its own: lookup by caption, scrolling an item or a
// category into view, read-only items and grid, the owner refusing or
// rewriting a change, and the editors a user works with.

#include "properties/gui/propertygrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace zl604;

namespace {

// Builds a text item. Its help text ends in a fixed second line, so descriptionText can be
// compared exactly.
GridItem textItem(const QString& caption, const QString& value, bool readOnly = false)
{
    GridItem item;
    item.caption = caption;
    item.kind = GridItemKind::Text;
    item.value = value;
    item.readOnly = readOnly;
    item.help = caption + QStringLiteral(" help\nValid range: 0 to 9");
    return item;
}

// "Colors": a colour, a choice and a text with a button; then "Channel 1" to
// "Channel 3" with 20 text items each, enough to scroll a small grid.
std::vector<GridCategory> sample()
{
    // A category holds a caption, a description and items. The description is what selecting the
    // category shows.
    GridCategory colours{QStringLiteral("Colors"), QStringLiteral("Color Settings"), {}};
    GridItem colour;
    colour.caption = QStringLiteral("Background Color");
    colour.kind = GridItemKind::Colour;
    colour.value = QStringLiteral("16777215");
    colour.help = QStringLiteral("Background color");
    colours.items.push_back(colour);
    GridItem choice;
    choice.caption = QStringLiteral("Show Textures");
    choice.kind = GridItemKind::Enumeration;
    choice.choices = QStringList{QStringLiteral("No"), QStringLiteral("Yes")};
    choice.value = QStringLiteral("Yes");
    colours.items.push_back(choice);
    GridItem file = textItem(QStringLiteral("Texture File Front"), QStringLiteral("/tmp/front.bmp"));
    // hasButton gives the item an "itemButton" in its editor, which emits buttonPressed with the
    // item's caption.
    file.hasButton = true;
    colours.items.push_back(file);

    std::vector<GridCategory> categories{colours};
    for (int c = 1; c <= 3; ++c) {
        const QString prefix = QStringLiteral("Channel %1").arg(c);
        GridCategory channel{prefix, prefix + QStringLiteral(" Settings"), {}};
        for (int i = 0; i < 20; ++i)
            channel.items.push_back(textItem(prefix + QStringLiteral(" Item %1").arg(i), QString::number(i), i == 5));
        categories.push_back(channel);
    }
    return categories;
}

class PropertyGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.setCategories(sample());
        // At 360 × 320 only part of the 67 rows fit, which the scrolling tests depend on.
        grid.resize(360, 320);
        grid.show();
        // Waits until the window is really on screen, so row geometry and visibility reflect the
        // actual layout.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    // Finds an editor widget of the current selection by object name.
    template <typename T>
    T* editorPart(const char* name)
    {
        // editors of items selected before are deleted later
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return grid.findChild<T*>(QString::fromLatin1(name));
    }

    PropertyGrid grid;
};

TEST_F(PropertyGridTest, LookupByCaption)
{
    // categories() gives back exactly what setCategories received.
    EXPECT_EQ(grid.categories(), sample());
    EXPECT_TRUE(grid.hasItem(QStringLiteral("Channel 2 Item 7")));
    // Item and category captions are looked up separately: a category caption is not an item.
    EXPECT_FALSE(grid.hasItem(QStringLiteral("Channel 2")));  // a category, not an item
    EXPECT_TRUE(grid.hasCategory(QStringLiteral("Channel 2")));
    EXPECT_EQ(grid.value(QStringLiteral("Channel 2 Item 7")), QStringLiteral("7"));
    EXPECT_EQ(grid.categoryOf(QStringLiteral("Channel 2 Item 7")), QStringLiteral("Channel 2"));
    EXPECT_EQ(grid.itemCaptions(QStringLiteral("Colors")),
              (QStringList{QStringLiteral("Background Color"), QStringLiteral("Show Textures"),
                           QStringLiteral("Texture File Front")}));
    // An unknown caption gives nullopt, an empty value, and false from setValue.
    EXPECT_EQ(grid.item(QStringLiteral("nothing")), std::nullopt);
    EXPECT_TRUE(grid.value(QStringLiteral("nothing")).isEmpty());

    EXPECT_TRUE(grid.setValue(QStringLiteral("Channel 3 Item 0"), QStringLiteral("x")));
    EXPECT_EQ(grid.item(QStringLiteral("Channel 3 Item 0"))->value, QStringLiteral("x"));
    EXPECT_FALSE(grid.setValue(QStringLiteral("nothing"), QStringLiteral("x")));
}

TEST_F(PropertyGridTest, EnsureVisibleScrollsItemsAndCategoriesIntoView)
{
    const QString last = QStringLiteral("Channel 3 Item 19");
    // Precondition: the last of the 67 rows starts out of view.
    ASSERT_FALSE(grid.isRowVisible(last));
    EXPECT_TRUE(grid.EnsureVisible(last));
    EXPECT_TRUE(grid.isRowVisible(last));
    // After scrolling to the end, the top rows leave the view.
    EXPECT_FALSE(grid.isRowVisible(QStringLiteral("Background Color")));

    // a collapsed category opens for its item
    grid.setCategoryExpanded(QStringLiteral("Channel 1"), false);
    EXPECT_FALSE(grid.isRowVisible(QStringLiteral("Channel 1 Item 3")));
    EXPECT_TRUE(grid.EnsureVisible(QStringLiteral("Channel 1 Item 3")));
    EXPECT_TRUE(grid.isCategoryExpanded(QStringLiteral("Channel 1")));
    EXPECT_TRUE(grid.isRowVisible(QStringLiteral("Channel 1 Item 3")));

    // a category taller than the grid shows its header
    EXPECT_TRUE(grid.ensureCategoryVisible(QStringLiteral("Channel 2")));
    EXPECT_TRUE(grid.isRowVisible(QStringLiteral("Channel 2")));
    EXPECT_TRUE(grid.ensureCategoryVisible(QStringLiteral("Colors")));
    // The small Colors category fits as a whole, down to its last item.
    EXPECT_TRUE(grid.isRowVisible(QStringLiteral("Texture File Front")));
    EXPECT_FALSE(grid.EnsureVisible(QStringLiteral("nothing")));
}

TEST_F(PropertyGridTest, SelectingShowsTheHelpAndTellsTheOwner)
{
    QSignalSpy selected(&grid, &PropertyGrid::itemSelected);
    EXPECT_TRUE(grid.selectItem(QStringLiteral("Channel 2 Item 4")));
    ASSERT_EQ(selected.size(), 1);
    // itemSelected carries the caption of the selected item.
    EXPECT_EQ(selected.at(0).at(0).toString(), QStringLiteral("Channel 2 Item 4"));
    EXPECT_EQ(grid.selectedCaption(), QStringLiteral("Channel 2 Item 4"));
    // Selecting an item shows that item's help text in the description area.
    EXPECT_EQ(grid.descriptionText(), QStringLiteral("Channel 2 Item 4 help\nValid range: 0 to 9"));
    EXPECT_TRUE(grid.isRowVisible(QStringLiteral("Channel 2 Item 4")));

    EXPECT_TRUE(grid.selectCategory(QStringLiteral("Channel 3")));
    // Selecting a category shows its description but emits no itemSelected, so the count stays at
    // 1.
    EXPECT_EQ(grid.descriptionText(), QStringLiteral("Channel 3 Settings"));
    EXPECT_EQ(selected.size(), 1);  // categories are no items
}

TEST_F(PropertyGridTest, ReadOnlyItemsAndGridTakeNoChanges)
{
    QSignalSpy changed(&grid, &PropertyGrid::valueChanged);
    const QString locked = QStringLiteral("Channel 1 Item 5");
    EXPECT_TRUE(grid.isItemReadOnly(locked));
    // A commit on a read-only item emits no valueChanged and leaves the value as it was.
    grid.commitEdit(locked, QStringLiteral("9"));
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(grid.value(locked), QStringLiteral("5"));
    grid.selectItem(locked);
    ASSERT_NE(editorPart<QLineEdit>("valueEdit"), nullptr);
    // The editor of a read-only item still appears, but as read-only.
    EXPECT_TRUE(editorPart<QLineEdit>("valueEdit")->isReadOnly());

    // the whole grid, e.g. while its settings are in use
    QSignalSpy pressed(&grid, &PropertyGrid::buttonPressed);
    // Read-only for the whole grid: every text editor becomes read-only, item buttons are
    // disabled, and commits and button presses are ignored.
    grid.setReadOnly(true);
    grid.selectItem(QStringLiteral("Texture File Front"));
    EXPECT_TRUE(editorPart<QLineEdit>("valueEdit")->isReadOnly());
    EXPECT_FALSE(editorPart<QToolButton>("itemButton")->isEnabled());
    grid.pressButton(QStringLiteral("Texture File Front"));
    grid.commitEdit(QStringLiteral("Channel 1 Item 1"), QStringLiteral("9"));
    EXPECT_EQ(pressed.size(), 0);
    EXPECT_EQ(changed.size(), 0);

    grid.setReadOnly(false);
    // Clearing the grid-wide lock makes the other items editable again.
    EXPECT_FALSE(grid.isItemReadOnly(QStringLiteral("Channel 1 Item 1")));
    // The lock does not clear an item's own read-only flag.
    EXPECT_TRUE(grid.isItemReadOnly(locked));  // its own flag stays
    EXPECT_TRUE(editorPart<QToolButton>("itemButton")->isEnabled());
}

TEST_F(PropertyGridTest, OwnerRefusesOrRewritesAChange)
{
    const QString caption = QStringLiteral("Channel 1 Item 2");
    grid.selectItem(caption);
    bool refuse = true;
    QStringList seen;
    // The owner answers each valueChanged either by calling refuseChange, which puts back the last
    // accepted value, or by setValue, which rewrites the value. The grid's stored value and the
    // open editor both follow.
    QObject::connect(&grid, &PropertyGrid::valueChanged, &grid, [&](const QString& item, const QString& text) {
        seen << item + QStringLiteral("=") + text;
        if (refuse)
            grid.refuseChange();
        else
            grid.setValue(item, text + QStringLiteral(".0"));
    });

    // "7" is refused, so both the value and the editor go back to "2".
    grid.commitEdit(caption, QStringLiteral("7"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("Channel 1 Item 2=7")});
    EXPECT_EQ(grid.value(caption), QStringLiteral("2"));
    EXPECT_EQ(editorPart<QLineEdit>("valueEdit")->text(), QStringLiteral("2"));

    refuse = false;
    // "8" is accepted and rewritten by the owner to "8.0".
    grid.commitEdit(caption, QStringLiteral("8"));
    EXPECT_EQ(grid.value(caption), QStringLiteral("8.0"));
    EXPECT_EQ(editorPart<QLineEdit>("valueEdit")->text(), QStringLiteral("8.0"));

    // a later refusal puts back the accepted value, not the one from the selection
    refuse = true;
    // "x" is refused again, and the grid restores "8.0", the last accepted value, not "2" from the
    // selection.
    grid.commitEdit(caption, QStringLiteral("x"));
    EXPECT_EQ(grid.value(caption), QStringLiteral("8.0"));

    // an unchanged value is no change
    grid.commitEdit(caption, QStringLiteral("8.0"));
    EXPECT_EQ(seen.size(), 3);
}

TEST_F(PropertyGridTest, TypingIntoTheTextEditor)
{
    const QString caption = QStringLiteral("Channel 1 Item 3");
    grid.selectItem(caption);
    QLineEdit* line = editorPart<QLineEdit>("valueEdit");
    ASSERT_NE(line, nullptr);
    QSignalSpy begins(&grid, &PropertyGrid::editBegins);
    QSignalSpy ends(&grid, &PropertyGrid::editEnds);
    QSignalSpy changed(&grid, &PropertyGrid::valueChanged);

    line->setFocus();
    line->selectAll();
    // The first keystroke emits editBegins. No editEnds comes until the edit is committed or given
    // up.
    QTest::keyClicks(line, QStringLiteral("42"));
    EXPECT_EQ(begins.size(), 1);
    EXPECT_EQ(ends.size(), 0);
    // Return emits valueChanged with the typed text as the second argument, then editEnds.
    QTest::keyClick(line, Qt::Key_Return);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(1).toString(), QStringLiteral("42"));
    EXPECT_EQ(ends.size(), 1);
    EXPECT_EQ(grid.value(caption), QStringLiteral("42"));

    // Escape gives up the typing
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("7"));
    // Escape ends the edit without any change and puts back "42". The second begin came from
    // typing "7".
    QTest::keyClick(line, Qt::Key_Escape);
    EXPECT_EQ(begins.size(), 2);
    EXPECT_EQ(ends.size(), 2);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(line->text(), QStringLiteral("42"));
}

TEST_F(PropertyGridTest, ChoosingFromTheComboAndTheColourChooser)
{
    QSignalSpy changed(&grid, &PropertyGrid::valueChanged);
    QSignalSpy ends(&grid, &PropertyGrid::editEnds);

    grid.selectItem(QStringLiteral("Show Textures"));
    QComboBox* combo = editorPart<QComboBox>("valueChoice");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Yes"));
    // Up moves the combo from "Yes" to "No". A choice is committed and ends at once, with no
    // Return needed.
    QTest::keyClick(combo, Qt::Key_Up);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(1).toString(), QStringLiteral("No"));
    EXPECT_EQ(grid.value(QStringLiteral("Show Textures")), QStringLiteral("No"));
    EXPECT_EQ(ends.size(), 1);

    // The chooser is injected. It returns blue for white and cancels otherwise, so the first click
    // changes the colour and the second does not.
    grid.setColourChooser([](quint32 current, QWidget*) -> std::optional<quint32> {
        return current == 0xFFFFFFU ? std::optional<quint32>(0x0000FFU) : std::nullopt;
    });
    grid.selectItem(QStringLiteral("Background Color"));
    QToolButton* swatch = editorPart<QToolButton>("colourButton");
    ASSERT_NE(swatch, nullptr);
    // 16777215 is 0xFFFFFF, shown as "&H" plus eight hex digits plus "&".
    EXPECT_EQ(editorPart<QLabel>("colourText")->text(), QStringLiteral("&H00FFFFFF&"));
    QTest::mouseClick(swatch, Qt::LeftButton);
    ASSERT_EQ(changed.size(), 2);
    // The chosen 0x0000FF is reported as decimal "255", and the label shows "&H000000FF&".
    EXPECT_EQ(changed.at(1).at(1).toString(), QStringLiteral("255"));
    EXPECT_EQ(editorPart<QLabel>("colourText")->text(), QStringLiteral("&H000000FF&"));
    // cancelled: no change, but the edit still ends
    QTest::mouseClick(swatch, Qt::LeftButton);
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(ends.size(), 3);
}

TEST_F(PropertyGridTest, ItemButtonReportsItsItem)
{
    QSignalSpy pressed(&grid, &PropertyGrid::buttonPressed);
    grid.selectItem(QStringLiteral("Texture File Front"));
    QToolButton* button = editorPart<QToolButton>("itemButton");
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(pressed.size(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toString(), QStringLiteral("Texture File Front"));
    // Pressing the button of an item that has none emits nothing.
    grid.pressButton(QStringLiteral("Channel 1 Item 1"));  // no button there
    EXPECT_EQ(pressed.size(), 1);
}

TEST_F(PropertyGridTest, AnItemReadOnlyByItsOwnFlagKeepsItsButton)
{
    const QString caption = QStringLiteral("Texture File Front");
    QSignalSpy pressed(&grid, &PropertyGrid::buttonPressed);
    QSignalSpy changed(&grid, &PropertyGrid::valueChanged);
    // Read-only by the item's own flag, unlike grid-wide read-only, leaves the button enabled.
    grid.setItemReadOnly(caption, true);
    grid.selectItem(caption);
    ASSERT_NE(editorPart<QToolButton>("itemButton"), nullptr);
    EXPECT_TRUE(editorPart<QLineEdit>("valueEdit")->isReadOnly());
    EXPECT_TRUE(editorPart<QToolButton>("itemButton")->isEnabled());
    QTest::mouseClick(editorPart<QToolButton>("itemButton"), Qt::LeftButton);
    EXPECT_EQ(pressed.size(), 1);
    // The text itself still takes no commit.
    grid.commitEdit(caption, QStringLiteral("/tmp/other.bmp"));
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(grid.value(caption), QStringLiteral("/tmp/front.bmp"));
}

} // namespace
