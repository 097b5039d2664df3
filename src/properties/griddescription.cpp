/*
 * Turns a display-property page into plain grid data. describePage walks the page's categories and
 * items in their page order and copies each caption, kind, choice texts, value text, read-only
 * state, file button and help into GridCategory and GridItem records.
 */
#include "properties/griddescription.h"

namespace zl604 {

namespace {

// Number and Text items both become Text, because their values arrive already formatted by
// displayText.
GridItemKind gridKind(PropertyKind kind)
{
    switch (kind) {
    case PropertyKind::Color: return GridItemKind::Colour;
    case PropertyKind::Enum: return GridItemKind::Enumeration;
    case PropertyKind::Number:
    case PropertyKind::Text: break;
    }
    return GridItemKind::Text;
}

} // namespace

QString gridValueText(const PropertyItem& item, const QLocale& locale)
{
    // Colours come out of displayText() as their decimal value, enumerations as
    // the chosen text and numbers in their display format: just what the grid wants.
    return displayText(item, locale);
}

std::vector<GridCategory> describePage(const PropertyPage& page, const QLocale& locale)
{
    std::vector<GridCategory> categories;
    categories.reserve(page.categories.size());
    for (const PropertyCategory& category : page.categories) {
        // Items start empty and are filled in below, keeping the page's item order.
        GridCategory described{category.caption, category.description, {}};
        described.items.reserve(category.items.size());
        for (const PropertyItem& item : category.items) {
            GridItem gridItem;
            gridItem.caption = item.caption;
            gridItem.kind = gridKind(item.kind);
            for (const EnumChoice& choice : item.choices)
                gridItem.choices << choice.text;
            gridItem.value = gridValueText(item, locale);
            gridItem.readOnly = item.readOnly;
            // hasFileButton becomes the grid's "..." button, which the window answers with a file
            // dialog.
            gridItem.hasButton = item.hasFileButton;
            gridItem.help = item.description();
            described.items.push_back(std::move(gridItem));
        }
        categories.push_back(std::move(described));
    }
    return categories;
}

} // namespace zl604
