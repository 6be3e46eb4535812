// The least tone editor classes: the window base's set-up, title and
// farewell to its opener, the layer pane's binding, refresh and close-down,
// and the two sub-windows that bind to the editor window and close.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoWinDeleteQueue.h"
#include "qocGuiSkin.h"
#include "muiMain.h"
#include "suGuiwEd.h"
#include "suGuiwEdTone.h"
#include "suGuiwToneFormant.h"
#include "suGuiwToneHarmonics.h"
#include "suGuiwToneLayers.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suMainKeyNode.h"
#include "suWs.h"

namespace sndwintone {

using namespace sucontrols;

// Records what its tone windows report when they go.
class RecordingEditor : public suGuiwEd {
public:
  bool releaseHidden(void* child) override {
    released.push_back(child);
    return suGuiwEd::releaseHidden(child);
  }
  std::vector<void*> released;
};

// A host whose icon is the editor icon and which records the instruments it
// is told about.
class RecordingHost : public muiMain {
public:
  int iconResourceId() override { return 101; }
  bool instrumentChanged(suInstFile* instrument) override {
    changed.push_back(instrument);
    return true;
  }
  std::vector<suInstFile*> changed;
};

// A tone window that can be opened and notes how far its opener had been
// told when the tool window's destruction began.
class OpenableTone : public suGuiwEdTone {
public:
  explicit OpenableTone(std::vector<int>* toldAtDestroying) : toldAtDestroying(toldAtDestroying) {}
  bool preferredSize(int& w, int& h) override {
    w = 200;
    h = 100;
    return true;
  }
  bool onDestroying() override {
    RecordingEditor* editor = static_cast<RecordingEditor*>(owner());
    toldAtDestroying->push_back(editor ? static_cast<int>(editor->released.size()) : -1);
    return suGuiwEdTone::onDestroying();
  }
  std::vector<int>* toldAtDestroying;
};

struct ToneRig {
  ToneRig() : sound(new suMainKeyNode) {
    doc.header.name = "Piano";
    editor.attach(nullptr, &ws, &doc);
  }
  suWs ws;
  suInstFile doc{1};
  suInstContent content;
  RecordingEditor editor;
  std::unique_ptr<suMainKeyNode> sound;
};

TEST(suGuiwEdTone, StartsUnboundAtKey69AndDeletesItselfWithItsWindow) {
  suGuiwEdTone tone;
  EXPECT_STREQ("suGuiwEdTone", tone.className.text());
  EXPECT_EQ(0x02CF0000u, tone.style);
  EXPECT_TRUE(tone.deleteOnDestroy);
  EXPECT_EQ(69, tone.key);
  EXPECT_EQ(nullptr, tone.owner());
  EXPECT_EQ(nullptr, tone.ws);
  EXPECT_EQ(nullptr, tone.instrument);
  EXPECT_EQ(nullptr, tone.content);
  EXPECT_EQ(nullptr, tone.sound);
}

TEST(suGuiwEdTone, TakesTheHostsIconAndTheSkinsToolWindowStyle) {
  RecordingHost host;
  muiMain* before = muiMain::install(&host);
  ASSERT_TRUE(qocGuiSkin::createGlobal());
  {
    suGuiwEdTone tone;
    EXPECT_EQ(101, tone.iconId);
    EXPECT_TRUE(tone.layoutFollowsClient);
    EXPECT_EQ(&qocGuiSkin::instance()->darkStyle, tone.look);
  }
  qocGuiSkin::destroyGlobal();
  muiMain::install(before);
}

// An edit reaches the instrument document and has the host refresh; a
// window without a document changes nothing and tells no one.
TEST(suGuiwEdTone, MarkChangedMarksTheDocumentAndHasTheHostRefresh) {
  RecordingHost host;
  muiMain* before = muiMain::install(&host);
  {
    suGuiwEdTone unbound;
    EXPECT_FALSE(unbound.markChanged(true));
    EXPECT_TRUE(host.changed.empty());
    ToneRig rig;
    suGuiwEdTone tone;
    ASSERT_TRUE(tone.setup(&rig.editor, &rig.content, rig.sound.get(), 60));
    for (bool flag : {true, false, true}) {
      EXPECT_TRUE(tone.markChanged(flag)) << flag;
      EXPECT_EQ(flag ? 1 : 0, rig.doc.modified) << flag;
    }
    EXPECT_EQ(std::vector<suInstFile*>(3, &rig.doc), host.changed);
  }
  muiMain::install(before);
}

TEST(suGuiwEdTone, SetupTakesTheOwnersWorkstationAndDocumentOrRefuses) {
  ToneRig rig;
  const struct {
    bool withOwner;
    int key;
    bool ok;
  } cases[] = {{false, 60, false}, {true, -1, false}, {true, 128, false}, {true, 0, true}, {true, 127, true}};
  for (const auto& c : cases) {
    suGuiwEdTone tone;
    EXPECT_EQ(c.ok, tone.setup(c.withOwner ? &rig.editor : nullptr, &rig.content, rig.sound.get(), c.key))
        << c.key;
    EXPECT_EQ(c.ok ? &rig.editor : nullptr, tone.owner()) << c.key;
    EXPECT_EQ(c.ok ? &rig.ws : nullptr, tone.ws) << c.key;
    EXPECT_EQ(c.ok ? &rig.doc : nullptr, tone.instrument) << c.key;
    EXPECT_EQ(c.ok ? &rig.content : nullptr, tone.content) << c.key;
    EXPECT_EQ(c.ok ? rig.sound.get() : nullptr, tone.sound) << c.key;
    EXPECT_EQ(c.ok ? c.key : 69, tone.key) << c.key;
  }
}

TEST(suGuiwEdTone, TheTitleJoinsASuffixWithASeparatorOnlyWhenThereIsOne) {
  const struct {
    const char* text;
    const char* suffix;
    const char* title;
  } cases[] = {{"ﾌｫﾙﾏﾝﾄ", "", "ﾌｫﾙﾏﾝﾄ"}, {"A", "B", "A - B"}, {"", "B", " - B"}, {"A", " - ", "A -  - "}};
  for (const auto& c : cases) {
    suGuiwEdTone tone;
    ASSERT_TRUE(tone.setTitleParts(c.text, c.suffix));
    EXPECT_STREQ(c.title, tone.title.text()) << c.title;
  }
}

// The opener is told once, with the window, before the tool window's own
// destruction runs; the object then waits in the deletion queue.
TEST(suGuiwEdTone, ItsWindowsEndTellsTheOpenerOnceBeforeTheToolWindowsDestruction) {
  ASSERT_TRUE(qoWinDeleteQueue::create());
  {
    FakeClock clock(10000);
    ASSERT_TRUE(qoWin::flushDeleteQueue());
    ToneRig rig;
    ToolOwner main;
    ASSERT_TRUE(main.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    std::vector<int> toldAtDestroying;
    OpenableTone* tone = new OpenableTone(&toldAtDestroying);
    ASSERT_TRUE(tone->setup(&rig.editor, &rig.content, rig.sound.get(), 60));
    EXPECT_FALSE(tone->isOpen());
    ASSERT_TRUE(tone->open(main));
    EXPECT_TRUE(tone->isOpen());
    EXPECT_TRUE(tone->refreshAll());
    SendMessageA(tone->hwnd, WM_CLOSE, 0, 0);
    pumpOwnRounds();
    EXPECT_FALSE(tone->isOpen());
    EXPECT_EQ(std::vector<void*>({static_cast<suGuiwEdTone*>(tone)}), rig.editor.released);
    EXPECT_EQ(std::vector<int>({1}), toldAtDestroying);
    EXPECT_TRUE(qoWinDeleteQueue::instance()->contains(tone));
    clock.set(20000);
    qoWin::flushDeleteQueue();
    EXPECT_EQ(0, qoWinDeleteQueue::instance()->count());
    main.destroyWindow();
  }
  qoWinDeleteQueue::destroy();
}

TEST(suGuiwToneLayers, AttachRefusesAnIncompleteBindingAndKeepsNothing) {
  ToneRig rig;
  suGuiwEdTone window;
  const struct {
    bool withEditor;
    bool withSound;
    int key;
    bool ok;
  } cases[] = {{false, true, 60, false}, {true, false, 60, false}, {true, true, -1, false},
               {true, true, 128, false}, {true, true, 60, true}};
  for (const auto& c : cases) {
    suGuiwToneLayers pane;
    EXPECT_EQ(c.ok, pane.attach(c.withEditor ? &window : nullptr, nullptr, &rig.content.waves,
                                &rig.content.effects, c.key, c.withSound ? rig.sound.get() : nullptr))
        << c.key;
    EXPECT_EQ(c.ok ? rig.sound.get() : nullptr, pane.sound) << c.key;
    EXPECT_EQ(c.ok ? &window : nullptr, pane.editor) << c.key;
    EXPECT_EQ(c.ok ? &rig.content.waves : nullptr, pane.waves) << c.key;
    EXPECT_EQ(c.ok ? &rig.content.effects : nullptr, pane.effects) << c.key;
    EXPECT_EQ(c.ok ? 60 : 69, pane.key) << c.key;
    EXPECT_EQ(c.ok, pane.refresh()) << c.key;
  }
}

// Closed down, the pane lets go of the sound: it refreshes and takes no
// event any more.
TEST(suGuiwToneLayers, CloseDownLetsGoOfTheSound) {
  ToneRig rig;
  suGuiwEdTone window;
  suGuiwToneLayers pane;
  ASSERT_TRUE(pane.attach(&window, nullptr, &rig.content.waves, &rig.content.effects, 60, rig.sound.get()));
  pane.rect.set(0, 0, 100, 50);
  ASSERT_TRUE(pane.refresh());
  ASSERT_TRUE(pane.closeDown());
  EXPECT_EQ(nullptr, pane.sound);
  EXPECT_EQ(nullptr, pane.waves);
  EXPECT_EQ(nullptr, pane.effects);
  EXPECT_FALSE(pane.refresh());
  qoCtrlEvent press;
  press.x = 10;
  press.y = 10;
  EXPECT_FALSE(pane.pointerDown(&press));
  EXPECT_FALSE(pane.keyDown(VK_RETURN));
}

// The pane fills its own rectangle with the panel shade of the editor's
// style and nothing outside it; its rows lie inside it.
TEST(suGuiwToneLayers, DrawsItsRectangleInThePanelShade) {
  ToneRig rig;
  suGuiwEdTone window;
  qoColorSet look;
  look.colours[qoColorSet::kSoundPanelShade] = colourOf(Rgb{10, 80, 160});
  window.look = &look;
  suGuiwToneLayers pane;
  pane.rect.set(10, 5, 1100, 300);
  ASSERT_TRUE(pane.attach(&window, nullptr, nullptr, nullptr, 60, rig.sound.get()));
  qoBitmap surface;
  clearSurface(surface, 1200, 400, Rgb{255, 255, 255});
  ASSERT_TRUE(pane.draw(surface));
  EXPECT_EQ((Rgb{10, 80, 160}), pixelAt(surface, 10, 5));
  EXPECT_EQ((Rgb{10, 80, 160}), pixelAt(surface, 1109, 304));
  EXPECT_EQ((Rgb{255, 255, 255}), pixelAt(surface, 9, 5));
  EXPECT_EQ((Rgb{255, 255, 255}), pixelAt(surface, 1110, 304));
  EXPECT_EQ((Rgb{255, 255, 255}), pixelAt(surface, 10, 305));
  EXPECT_TRUE(pane.rect.contains(pane.groupsButton.rect.x + pane.groupsButton.rect.width - 1,
                                 pane.groupsButton.rect.y + pane.groupsButton.rect.height - 1));
}

// Both sub-windows bind to an editor window, open over it without taking
// the activation and close; closing a closed one is harmless.
template <class Panel>
void bindOpenClose(const char* title, int width) {
  ToolOwner main;
  ASSERT_TRUE(main.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  suWs ws;
  suGuiwEdTone window;
  suGuiwToneLayers pane;
  Panel panel;
  EXPECT_STREQ(title, panel.title.text());
  EXPECT_TRUE(panel.noActivate);
  EXPECT_FALSE(panel.attachEditor(nullptr, &pane));
  EXPECT_EQ(nullptr, panel.editor);
  ASSERT_TRUE(panel.attachEditor(&window, &pane));
  EXPECT_EQ(&window, panel.editor);
  EXPECT_EQ(&pane, panel.layers);
  ASSERT_TRUE(panel.setWorkstation(&ws));
  EXPECT_EQ(&ws, panel.ws);
  int w = 0, h = 0;
  ASSERT_TRUE(panel.preferredSize(w, h));
  EXPECT_EQ(width, w);
  ASSERT_TRUE(panel.open(main));
  EXPECT_TRUE(IsWindow(panel.hwnd));
  EXPECT_TRUE(panel.close());
  EXPECT_EQ(nullptr, panel.hwnd);
  EXPECT_TRUE(panel.close());
  pumpOwnRounds();
  main.destroyWindow();
}

TEST(suGuiwToneHarmonics, BindsOpensAndCloses) { bindOpenClose<suGuiwToneHarmonics>("ﾏｰｶｰ", 160); }

TEST(suGuiwToneFormant, BindsOpensAndCloses) { bindOpenClose<suGuiwToneFormant>("ﾌｫﾙﾏﾝﾄ", 200); }

}  // namespace sndwintone
