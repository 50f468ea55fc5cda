// The value text entry and popup menus of the editor window, typed and
// answered through the headless driver.
#include "WinEditorTestSupport.h"

#include "IMenuList.h"
#include "IParameter.h"

namespace {

using zv::win32::MenuItemView;
using TextEntry = WinEditorTest;

// A control without a parameter that keeps the texts committed to it.
class TextTaker : public LoggingControl {
public:
    using LoggingControl::LoggingControl;
    void TextEntered(const char* text) override { texts.emplace_back(text); }
    std::vector<std::string> texts;
};

double normalisedOf(IEffectBase& effect, int index, double plain) {
    return effect.ParameterAt(index)->PlainToNormalized(plain);
}

std::string boxText(HWND box) {
    char text[64] = {};
    GetWindowTextA(box, text, sizeof text);
    return text;
}

// Clicking the pad first gives the editor window the focus before the box opens. The box is a
// child of the editor window and takes the focus. It starts with the knob's text "0" and is one
// pixel wider than the knob's rect.
TEST_F(TextEntry, TypedAndCommittedWithEnter) {
    driver.Click(window, 110, 30);
    knob->RequestValueEntry();
    HWND box = editor->EntryBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetParent(box), window);
    EXPECT_EQ(GetFocus(), box);
    EXPECT_EQ(editor->EntryState(), kEntryIdle); // the focus came before the subclassing
    EXPECT_EQ(boxText(box), "0");
    RECT screen{};
    GetWindowRect(box, &screen);
    EXPECT_EQ(screen.right - screen.left, kKnobRect.Width() + 1);

    driver.Type("12.5");
    EXPECT_EQ(boxText(box), "12.5"); // the whole initial text was selected
    // Enter only marks the commit, so the box is still a live window until the next tick.
    driver.Key(VK_RETURN, '\r');
    EXPECT_EQ(editor->EntryState(), kEntryCommitPending);
    EXPECT_TRUE(IsWindow(box));
    // The tick carries out the pending commit. It destroys the box, clears the editor's entry,
    // sets the knob to plain 12.5 and tells the host about parameter 0.
    Ticks(1);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_EQ(editor->EntryBox(), nullptr);
    EXPECT_EQ(editor->EntryState(), kEntryIdle);
    EXPECT_NEAR(knob->Value(), normalisedOf(effect, 0, 12.5), 1e-12);
    ASSERT_FALSE(effect.informed.empty());
    EXPECT_EQ(effect.informed.back().index, 0);
}

// An Escape and a wheel turn over the editor both mark a cancel while the box is open. After the
// tick the knob keeps its old value, and the empty informed list shows that neither cancel reached
// the host.
TEST_F(TextEntry, EscapeAndTheWheelCancel) {
    const double before = knob->Value();
    knob->RequestValueEntry();
    driver.Type("9");
    driver.Key(VK_ESCAPE, 0x1B);
    EXPECT_EQ(editor->EntryState(), kEntryCancelPending);
    Ticks(1);
    EXPECT_EQ(editor->EntryBox(), nullptr);
    EXPECT_EQ(knob->Value(), before);

    knob->RequestValueEntry();
    driver.Type("9");
    driver.Wheel(window, 110, 30, 120);
    EXPECT_EQ(editor->EntryState(), kEntryCancelPending);
    Ticks(1);
    EXPECT_EQ(knob->Value(), before);
    EXPECT_TRUE(effect.informed.empty());
}

TEST_F(TextEntry, AClickElsewhereCommitsWithoutReachingAControl) {
    knob->RequestValueEntry();
    driver.Type("-3");
    // The log is cleared so that Logged looks only at this click.
    log.clear();
    // While the box is open, a press on the pad is used to end the entry and never reaches the
    // pad. This press marks a commit, so the typed "-3" is applied on the next tick.
    driver.Click(window, 110, 30);
    EXPECT_FALSE(Logged("pad:MouseDown@110,30"));
    EXPECT_EQ(editor->EntryState(), kEntryCommitPending);
    Ticks(1);
    EXPECT_NEAR(knob->Value(), normalisedOf(effect, 0, -3.0), 1e-12);
}

// When the focus leaves the box, a commit is marked. When the focus returns before any tick, the
// box goes back to kEntryFocused and the commit is dropped.
TEST_F(TextEntry, FocusAwayAndBackCommitsThenAPressCancels) {
    knob->RequestValueEntry();
    HWND box = editor->EntryBox();
    driver.Type("4");
    SetFocus(window);
    EXPECT_EQ(editor->EntryState(), kEntryCommitPending);
    SetFocus(box);
    EXPECT_EQ(editor->EntryState(), kEntryFocused);
    // While the box has the focus a press in the editor cancels.
    const double before = knob->Value();
    driver.Click(window, 110, 30);
    EXPECT_EQ(editor->EntryState(), kEntryCancelPending);
    Ticks(1);
    EXPECT_EQ(knob->Value(), before);

    // And a tick between the focus leaving and coming back commits.
    knob->RequestValueEntry();
    box = editor->EntryBox();
    driver.Type("4");
    // This time a tick runs while the focus is away, so the pending commit is carried out and "4"
    // is applied.
    SetFocus(window);
    Ticks(1);
    EXPECT_NEAR(knob->Value(), normalisedOf(effect, 0, 4.0), 1e-12);
}

TEST_F(TextEntry, CharactersAreFilteredByTheParametersKind) {
    // A Bool takes digits and signs only: 1.5 arrives as 15, which no text matches.
    auto* toggle = new LoggingControl(&effect, IBounds{150, 80, 190, 100}, 1, &log, "toggle");
    // The toggle is bound to parameter 1, which the box filters as a Bool.
    editor->AppendControl(toggle);
    editor->OpenTextEntry(toggle, &toggle->TextStyle(), toggle->Rect(), "", effect.ParameterAt(1));
    // The '.' and the 'x' are dropped as they are typed, leaving "15".
    driver.Type("1.5x");
    EXPECT_EQ(boxText(editor->EntryBox()), "15");
    driver.Key(VK_BACK, '\b');
    EXPECT_EQ(boxText(editor->EntryBox()), "1");
    driver.Key(VK_RETURN, '\r');
    Ticks(1);
    // Committing the remaining "1" still leaves the toggle at normalised 0.0.
    EXPECT_EQ(toggle->Value(), 0.0);

    // An Enum commits the value of the display text that matches exactly (pasted, as letters are refused).
    editor->OpenTextEntry(toggle, &toggle->TextStyle(), toggle->Rect(), "", effect.ParameterAt(2));
    // Typed letters are refused for the Enum parameter, so the box stays empty.
    driver.Type("Narrow");
    EXPECT_EQ(boxText(editor->EntryBox()), "");
    // A paste goes around the per-character filter, and "Narrow" matches plain value 2 of
    // parameter 2.
    driver.SetClipboardText("Narrow");
    SendMessageA(editor->EntryBox(), WM_PASTE, 0, 0);
    driver.Key(VK_RETURN, '\r');
    Ticks(1);
    EXPECT_NEAR(toggle->Value(), normalisedOf(effect, 2, 2.0), 1e-12);
}

TEST_F(TextEntry, TheControlsLengthLimitsTheBox) {
    knob->RequestValueEntry();
    // The knob's entry length is seven characters, so only "1234567" fits.
    driver.Type("1234567890");
    EXPECT_EQ(boxText(editor->EntryBox()), "1234567");
    driver.Key(VK_RETURN, '\r');
    Ticks(1);
    // 1234567 is far beyond the parameter's range, so the committed value ends at the top of the
    // normalised range.
    EXPECT_EQ(knob->Value(), 1.0); // clamped into the range
}

// Leading spaces and trailing junk are ignored, and exponents are read. An overflow in either
// direction lands at plain ±15 and an underflow gives 0. Text that is not a number, including
// "nan" and "inf", gives plain 0, and a bare ".5" or a leading '+' are accepted.
TEST_F(TextEntry, CommittedTextIsReadAsAPlainDecimalNumber) {
    // Pasted, as the box refuses letters typed for a number.
    struct Case {
        const char* text;
        double plain;
    } cases[] = {{" 12.5x", 12.5}, {"-3e0", -3.0}, {"1e999", 15.0}, {"-1e999", -15.0}, {"1e-999", 0.0},
                 {"abc", 0.0},     {"nan", 0.0},   {"inf", 0.0},    {".5", 0.5},       {"+2", 2.0}};
    for (const Case& c : cases) {
        // Each case opens a fresh box, which the tick below closes, so the next request is not
        // ignored.
        knob->RequestValueEntry();
        driver.SetClipboardText(c.text);
        SendMessageA(editor->EntryBox(), WM_PASTE, 0, 0);
        driver.Key(VK_RETURN, '\r');
        Ticks(1);
        // Streaming c.text names the failing case in the test output.
        EXPECT_NEAR(knob->Value(), normalisedOf(effect, 0, c.plain), 1e-12) << c.text;
    }
}

TEST_F(TextEntry, FreeTextGoesToTextEntered) {
    // Index -1 gives the taker no parameter. With nullptr passed as the parameter, no character
    // filter applies, so letters and punctuation reach TextEntered unchanged.
    auto* taker = new TextTaker(&effect, IBounds{150, 80, 190, 100}, -1, &log, "taker");
    editor->AppendControl(taker);
    // The limit of 20 is long enough for the 12 characters of "Hello, World".
    taker->SetTextEntryLength(20);
    editor->OpenTextEntry(taker, &taker->TextStyle(), taker->Rect(), "old", nullptr);
    driver.Type("Hello, World");
    driver.Key(VK_RETURN, '\r');
    Ticks(1);
    ASSERT_EQ(taker->texts.size(), 1u);
    EXPECT_EQ(taker->texts[0], "Hello, World");
    // A second box while one is open, or one for no control, is ignored.
    editor->OpenTextEntry(taker, &taker->TextStyle(), taker->Rect(), "a", nullptr);
    HWND first = editor->EntryBox();
    // This second request comes while a box is open, so it is ignored even though its rect and
    // text differ.
    editor->OpenTextEntry(taker, &taker->TextStyle(), IBounds{0, 0, 10, 10}, "b", nullptr);
    EXPECT_EQ(editor->EntryBox(), first);
    // The tick is needed to close the cancelled box before a request for no control can be tested.
    editor->CancelTextEntry();
    Ticks(1);
    editor->OpenTextEntry(nullptr, &taker->TextStyle(), taker->Rect(), "a", nullptr);
    EXPECT_EQ(editor->EntryBox(), nullptr);
    // Cancelling with no box open leaves nothing behind for the next box.
    editor->CancelTextEntry();
    EXPECT_EQ(editor->EntryState(), kEntryIdle);
}

// Two ticks let the opening repaint settle first. With both controls dirty, a tick with the box
// open presents one area, draws the pad and leaves the state at kEntryRepainted. The following
// tick returns to kEntryIdle without presenting anything.
TEST_F(TextEntry, RepaintsSkipTheBoxAndHappenEverySecondTick) {
    knob->RequestValueEntry();
    Ticks(2);
    driver.ForgetPresentedAreas();
    log.clear();
    pad->FlagDirty(false);
    knob->FlagDirty(false);
    Ticks(1);
    EXPECT_EQ(editor->EntryState(), kEntryRepainted);
    ASSERT_EQ(driver.PresentedAreas().size(), 1u);
    EXPECT_TRUE(Logged("pad:Draw"));
    Ticks(1);
    EXPECT_EQ(editor->EntryState(), kEntryIdle);
    EXPECT_EQ(driver.PresentedAreas().size(), 1u); // no repaint on this tick
    // The box shows its control's entry colours.
    driver.Pump();
    // The box's first pixel is the white entry background.
    EXPECT_EQ(driver.Pixels(editor->EntryBox()).front(), 0xFFFFFFu);
}

TEST_F(TextEntry, TheBoxShowsItsTextSelectionAndCaret) {
    knob->RequestValueEntry();
    driver.Pump();
    // The count helper counts the box's pixels that pass a test.
    const auto count = [&](auto&& test) {
        const std::vector<std::uint32_t> pixels = driver.Pixels(editor->EntryBox());
        return std::count_if(pixels.begin(), pixels.end(), test);
    };
    // The initial text is selected: drawn on the highlight.
    EXPECT_GT(count([](std::uint32_t p) { return p == 0x3399FFu; }), 20);
    // Typing replaces the selected text, so the highlight colour disappears.
    driver.Type("12");
    driver.Pump();
    EXPECT_EQ(count([](std::uint32_t p) { return p == 0x3399FFu; }), 0);
    // Dark glyph pixels on the white entry background, and the caret's column.
    EXPECT_GT(count([](std::uint32_t p) { return (p & 0xFF) < 0x40; }), 20);
    // And the user sees the box over the editor.
    const std::vector<std::uint32_t> seen = zvComposedPixels(window, RECT{kKnobRect.left, kKnobRect.top, kKnobRect.right, kKnobRect.bottom});
    // The composed view over the knob's rect must be mostly the box's white background.
    EXPECT_GT(std::count(seen.begin(), seen.end(), 0xFFFFFFu), 100);
}

TEST_F(TextEntry, ClosingTheWindowClearsAnOpenEntry) {
    knob->RequestValueEntry();
    // Destroying the window clears the box, the control and the state together. The later
    // CreateEditorWindow on the same view can then open a new entry.
    editor->DestroyEditorWindow();
    EXPECT_EQ(editor->EntryBox(), nullptr);
    EXPECT_EQ(editor->EntryControl(), nullptr);
    EXPECT_EQ(editor->EntryState(), kEntryIdle);
    window = editor->CreateEditorWindow(view);
    knob->RequestValueEntry(); // a fresh entry opens
    EXPECT_NE(editor->EntryBox(), nullptr);
}

using PopupMenu = WinEditorTest;

TEST_F(PopupMenu, ASubmenuChoiceIsAnsweredByTheDriver) {
    IMenuList top;
    IMenuList sub;
    // A numberingPrefix of 2 gives two-digit labels such as "01: One".
    top.numberingPrefix = 2;
    top.AddEntry(new IMenuEntry("One", nullptr, 0), -1);
    top.AddEntry(new IMenuEntry("Two", &sub, IMenuEntry::Greyed), -1);
    top.AddEntry(new IMenuEntry("", nullptr, IMenuEntry::Separator), -1);
    top.AddEntry(new IMenuEntry("Four", nullptr, IMenuEntry::Checked | IMenuEntry::Disabled), -1);
    sub.AddEntry(new IMenuEntry("A", nullptr, 0), -1);
    sub.AddEntry(new IMenuEntry("B", nullptr, IMenuEntry::Greyed), -1);
    sub.AddEntry(new IMenuEntry("C", nullptr, 0), -1);

    // Identifiers: 0 to 3 for the top list, 4 to 6 for the submenu.
    std::int32_t next = 0;
    HMENU native = editor->BuildNativeMenu(&top, &next);
    // The separator also takes an identifier, so four top entries and three submenu entries leave
    // next at 7.
    EXPECT_EQ(next, 7);
    const std::vector<MenuItemView> items = zv::win32::ViewOfMenu(native);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].text, "01: One");
    EXPECT_EQ(items[0].command, 0u);
    EXPECT_EQ(items[1].text, "02: Two");
    EXPECT_EQ(items[1].flags & MF_GRAYED, 0u); // a submenu entry's own flags are not applied
    // Entry "C" is the third submenu entry, after top commands 0 to 3 and submenu commands 4 and
    // 5.
    EXPECT_EQ(items[1].submenu[2].command, 6u);
    EXPECT_EQ(items[1].submenu[1].flags & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(items[2].flags & MF_SEPARATOR, MF_SEPARATOR);
    EXPECT_EQ(items[3].text, "04: Four");
    // Checked and Disabled map to exactly MF_CHECKED | MF_DISABLED, with no other flags.
    EXPECT_EQ(items[3].flags, MF_CHECKED | MF_DISABLED);
    // The built menu belongs to the caller here and is destroyed after it is inspected.
    DestroyMenu(native);

    // The driver answers the next popup by choosing the item labelled "C". RunPopupMenu returns
    // the list holding that item and sets that list's chosenIndex.
    driver.ChooseMenuItem("C");
    IMenuList* chosen = editor->RunPopupMenu(&top, kPadRect);
    EXPECT_EQ(chosen, &sub);
    EXPECT_EQ(sub.chosenIndex, 2);
    ASSERT_EQ(driver.MenusShown().size(), 1u);

    driver.ChooseMenuItem("01: One"); // command 0 is a choice like any other
    EXPECT_EQ(editor->RunPopupMenu(&top, kPadRect), &top);
    EXPECT_EQ(top.chosenIndex, 0);
    // With a nullptr answer the popup is dismissed, and RunPopupMenu returns nullptr.
    driver.AnswerMenus(nullptr); // dismissed
    EXPECT_EQ(editor->RunPopupMenu(&top, kPadRect), nullptr);
}

TEST_F(PopupMenu, FindMenuForCommandNumbersDepthFirst) {
    IMenuList top;
    IMenuList first;
    IMenuList inner;
    IMenuList second;
    top.AddEntry(new IMenuEntry("a", &first, 0), -1);
    top.AddEntry(new IMenuEntry("b", &second, 0), -1);
    first.AddEntry(new IMenuEntry("c", &inner, 0), -1);
    inner.AddEntry(new IMenuEntry("d", nullptr, 0), -1);
    inner.AddEntry(new IMenuEntry("e", nullptr, 0), -1);
    second.AddEntry(new IMenuEntry("f", nullptr, 0), -1);
    // top 0-1, first 2, inner 3-4, second 5.
    struct Case {
        std::int32_t command;
        IMenuList* list;
        std::int32_t index;
    } cases[] = {{1, &top, 1}, {2, &first, 0}, {4, &inner, 1}, {5, &second, 0}, {6, nullptr, -1}};
    for (const Case& c : cases) {
        // The search writes both index and next, so they are reset for every case.
        std::int32_t index = -1;
        std::int32_t next = 0;
        EXPECT_EQ(IGraphicsWin::FindMenuForCommand(c.command, &index, &next, &top), c.list) << c.command;
        if (c.list != nullptr) {
            EXPECT_EQ(index, c.index);
        }
    }
}

TEST_F(PopupMenu, AnEnumParametersMenuSetsTheChosenValue) {
    auto* chooser = new LoggingControl(&effect, IBounds{150, 80, 190, 100}, 2, &log, "chooser");
    // Value entry is enabled for the chooser on parameter 2.
    chooser->SetValueEntryDisabled(false);
    editor->AppendControl(chooser);
    // Parameter 2 starts at plain 1, so the menu can mark that value as the current one.
    editor->PushParamValue(2, normalisedOf(effect, 2, 1.0), true);
    driver.ChooseMenuItem("Narrow");
    // For this Enum parameter, the request shows a menu instead of a box. Choosing "Narrow" sets
    // plain 2 at once, without a tick, and informs the host about index 2.
    chooser->RequestValueEntry();
    EXPECT_NEAR(chooser->Value(), normalisedOf(effect, 2, 2.0), 1e-12);
    ASSERT_FALSE(effect.informed.empty());
    EXPECT_EQ(effect.informed.back().index, 2);
    ASSERT_EQ(driver.MenusShown().size(), 1u);
    EXPECT_EQ(driver.MenusShown()[0][1].flags & MF_CHECKED, MF_CHECKED); // "Medium", the current value
}

} // namespace
