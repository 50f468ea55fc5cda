/*
 * Checks menus built with CreatePopupMenu and AppendMenuA. The first test covers item counts,
 * identifiers, states and strings by position and by command, the nested MenuItemView tree, and
 * the rule that destroying a menu takes its submenus with it. The second runs TrackPopupMenu
 * against the driver, which either calls back with the items and position or picks an item by its
 * text. It then checks the WM_COMMAND posted to the owner, or the command returned when
 * TPM_RETURNCMD is given.
 */
#include <gtest/gtest.h>

#include "WindowTestSupport.h"

namespace win32test {
namespace {

using zv::win32::MenuItemView;
using Menus = WindowTest;

// One, a submenu Two with A and B, a separator, a greyed Four.
HMENU sampleMenu() {
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    AppendMenuA(sub, MF_STRING, 3, "A");
    AppendMenuA(sub, MF_STRING | MF_CHECKED, 4, "B");
    AppendMenuA(menu, MF_STRING, 0, "One");
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "Two");
    AppendMenuA(menu, MF_SEPARATOR, 5, nullptr);
    AppendMenuA(menu, MF_STRING | MF_GRAYED, 6, "Four");
    return menu;
}

TEST_F(Menus, DescribeTheirItems) {
    HMENU menu = sampleMenu();
    EXPECT_EQ(GetMenuItemCount(menu), 4);
    EXPECT_EQ(GetMenuItemID(menu, 0), 0u);
    // A submenu item has no command identifier, so 0xFFFFFFFF comes back.
    EXPECT_EQ(GetMenuItemID(menu, 1), 0xFFFFFFFFu);
    HMENU sub = GetSubMenu(menu, 1);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(GetMenuState(menu, 4, MF_BYCOMMAND), MF_CHECKED); // found in the submenu
    EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION), MF_SEPARATOR);
    char text[8];
    // The return value is the text's length, 4, without the terminator.
    EXPECT_EQ(GetMenuStringA(menu, 3, text, sizeof text, MF_BYPOSITION), 4);
    EXPECT_STREQ(text, "Four");
    const std::vector<MenuItemView> view = zv::win32::ViewOfMenu(menu);
    ASSERT_EQ(view.size(), 4u);
    ASSERT_EQ(view[1].submenu.size(), 2u);
    EXPECT_EQ(view[1].submenu[1].text, "B");
    EXPECT_EQ(view[2].text, ""); // a separator shows no text
    // A menu cannot be its own submenu.
    EXPECT_FALSE(AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), "itself"));
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(sub)); // submenus go with their menu
    // Destroying the menu a second time fails.
    EXPECT_FALSE(DestroyMenu(menu));
}

TEST_F(Menus, TheDriverChoosesAndTheOwnerHearsOfIt) {
    HWND owner = TopLevel(10, 10, 100, 100);
    HMENU menu = sampleMenu();
    POINT shownAt{};
    // The answer picks B, command 4, from the submenu at position 1.
    driver.AnswerMenus([&](const std::vector<MenuItemView>& items, POINT at) -> std::optional<UINT_PTR> {
        shownAt = at;
        return items[1].submenu[1].command;
    });
    // Without TPM_RETURNCMD the choice is posted to the owner as WM_COMMAND instead of being
    // returned.
    EXPECT_TRUE(TrackPopupMenu(menu, 0, 20, 30, 0, owner, nullptr));
    EXPECT_EQ(shownAt.x, 20);
    MSG command{};
    ASSERT_TRUE(PeekMessageA(&command, owner, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(command.wParam, MAKEWPARAM(4, 0));

    // Identifier 0 is a choice like any other.
    driver.ChooseMenuItem("One");
    // "One" has identifier 0, so the 0 returned here is a real choice.
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 0);
    driver.ChooseMenuItem("A");
    // Items are found by their text inside submenus too.
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 3);
    // A greyed item, an unknown text or a dismissal chooses nothing.
    for (const char* text : {"Four", "Nothing"}) {
        driver.ChooseMenuItem(text);
        EXPECT_TRUE(TrackPopupMenu(menu, 0, 0, 0, 0, owner, nullptr));
        EXPECT_FALSE(PeekMessageA(&command, owner, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    }
    // Five menus were shown: the answered one, then One, A, Four and Nothing.
    EXPECT_EQ(driver.MenusShown().size(), 5u);
    EXPECT_FALSE(TrackPopupMenu(menu, 0, 0, 0, 0, nullptr, nullptr)); // no owner
    DestroyMenu(menu);
}

} // namespace
} // namespace win32test
