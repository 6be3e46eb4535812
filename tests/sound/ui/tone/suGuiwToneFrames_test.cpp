// The frame list page, the filter frame page and the curves container,
// driven through a real tool window (pointer messages, the notifications
// the controls post, the drop lists' choices) over a tone editor rig whose
// layer pane is the pages' notify target, with the boxes answered.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "qoMessageBox.h"
#include "suFormantList.h"
#include "suFxEntryList.h"
#include "suFxSetItem.h"
#include "suGenSequence.h"
#include "suGuiwToneCurves.h"
#include "suGuiwToneFilters.h"
#include "suGuiwToneFrames.h"
#include "suPartialGroupList.h"
#include "suPcmTone.h"
#include "suToneLayerSet.h"
#include "suTremoloList.h"
#include "suVibratoList.h"
#include "suToneTremolo.h"
#include "tonePanelTestKit.h"

namespace framepagestest {

using namespace tonepanels;
using sucontrols::ControlTool;
using sucontrols::clearSurface;

std::vector<std::string> g_boxes;
int g_boxAnswer = IDYES;
int recordBox(HWND__*, const char* text, const char*, unsigned) {
  g_boxes.push_back(text ? text : "");
  return g_boxAnswer;
}

// A page in a real tool window at (0, 0), 600 x 300, over the rig's tone
// editor; the layer is a PCM tone holding frames of the given kinds at the
// given start times.
class FramePages : public ::testing::Test {
protected:
  void SetUp() override {
    boxBefore = qoMessageBoxInstall(&recordBox);
    g_boxes.clear();
    g_boxAnswer = IDYES;
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(host.open(owner));
    pumpOwnRounds();
  }
  void TearDown() override {
    for (qoWinDropList* l : {&page.typeList, &page.effectList})
      if (l->hwnd) l->destroyWindow();
    host.controls.clear();
    host.destroyWindow();
    owner.destroyWindow();
    qoMessageBoxInstall(boxBefore);
  }
  suWaveGen* addFrame(int kind, double seconds) {
    suWaveGen* frame = rig.ws.createNodeA(kind);
    frame->setTime(seconds);
    layer.generators.append(frame);
    layer.generators.updateTimes();
    return frame;
  }
  suGenSequence& frames() { return layer.generators; }
  // As an owner deletes frames: every panel lets go of its frame first.
  void clearFrames() {
    page.deselectAndClear();
    frames().clear();
  }
  void showFrames() {
    page.setOwner(&host.colours);
    strip.setOwner(&host.colours);
    page.setWorkstation(&rig.ws);
    page.setNotifyTarget(&rig.pane);
    page.setFrameStrip(&strip);
    strip.setDuration(3.0);
    page.setBounds(0, 0, 600, 300);
    host.controls.clear();
    host.controls.add(&page);
    page.attach(rig.tone.get(), &layer, &rig.content.waves, &rig.content.effects);
  }
  void press(qoCtrl& c) { click(host, c); }
  void post(int id, int code = 1) { notify(host, id, code); }
  // As a user does it: the pointer arrives, then presses and lets go.
  void pointAt(int x, int y) {
    at(host, WM_MOUSEMOVE, 0, x, y);
    at(host, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    at(host, WM_LBUTTONUP, 0, x, y);
    pumpOwnRounds();
  }
  suWaveGen* current() { return rig.state().currentFrame(); }

  qoMessageBoxFn boxBefore = nullptr;
  EditorRig rig;
  ToolOwner owner;
  ControlTool host{620, 320};
  suPcmTone layer;
  suGuiwFrameStrip strip;
  suGuiwToneFrames page;
};

// ---- the frame list page

TEST_F(FramePages, AttachSelectsTheFirstFrameAndItsPanel) {
  suWaveGen* first = addFrame(3, 0.0);
  addFrame(1, 1.0);
  showFrames();
  EXPECT_EQ(first, current());
  EXPECT_EQ(&page.wavePanel, page.activePanel);
  EXPECT_EQ(first, page.wavePanel.frame);
  EXPECT_FALSE(page.deleteButton.disabled);
  // Without a layer nothing is selected and every button is off.
  page.attach(rig.tone.get(), nullptr, nullptr, nullptr);
  EXPECT_EQ(nullptr, current());
  EXPECT_EQ(&page.filterPane, page.activePanel);
  for (qoCtrl* b : {&page.previousButton, &page.nextButton, &page.addButton,
                    &page.duplicateButton, &page.deleteButton})
    EXPECT_TRUE(b->disabled);
}

TEST_F(FramePages, PreviousOnTheFirstAndNextOnTheLastDoNothing) {
  suWaveGen* a = addFrame(1, 0.0);
  suWaveGen* b = addFrame(2, 0.5);
  suWaveGen* c = addFrame(3, 1.0);
  showFrames();
  press(page.previousButton);
  EXPECT_EQ(a, current());
  press(page.nextButton);
  EXPECT_EQ(b, current());
  EXPECT_EQ(&page.noisePanel, page.activePanel);
  press(page.nextButton);
  EXPECT_EQ(c, current());
  press(page.nextButton);
  EXPECT_EQ(c, current());
  EXPECT_EQ(3, frames().count());
  EXPECT_EQ(0, rig.state().soundState());
}

TEST_F(FramePages, AddedAfterAFrameAt1sLasting04sStartsAt12s) {
  suWaveGen* a = addFrame(3, 1.0);
  addFrame(1, 1.4);
  showFrames();
  ASSERT_EQ(a, current());
  press(page.addButton);
  ASSERT_EQ(3, frames().count());
  suWaveGen* added = frames().at(1);
  EXPECT_EQ(added, current());
  EXPECT_EQ(3, added->kind);
  EXPECT_DOUBLE_EQ(1.2, added->time());
  EXPECT_EQ(&page.wavePanel, page.activePanel);
  EXPECT_EQ(1, rig.state().soundState());
  // On an empty layer a partial frame at 0.
  clearFrames();
  page.attach(rig.tone.get(), &layer, nullptr, nullptr);
  press(page.addButton);
  ASSERT_EQ(1, frames().count());
  EXPECT_EQ(1, frames().at(0)->kind);
  EXPECT_DOUBLE_EQ(0.0, frames().at(0)->time());
}

TEST_F(FramePages, DuplicateInsertsACopyHalfwayIntoTheSource) {
  suWaveGen* a = addFrame(5, 1.0);
  addFrame(1, 2.0);
  a->gain = 37;
  showFrames();
  press(page.duplicateButton);
  ASSERT_EQ(3, frames().count());
  suWaveGen* copy = frames().at(1);
  EXPECT_NE(a, copy);
  EXPECT_EQ(copy, current());
  EXPECT_EQ(5, copy->kind);
  EXPECT_EQ(37, copy->gain);
  EXPECT_DOUBLE_EQ(1.5, copy->time());
}

TEST_F(FramePages, ChangingTheKind) {
  const struct Case {
    int from;
    int row;  // of the type list: kind row + 1
    int answer;
    bool asks;
    bool replaced;
  } cases[] = {
      {3, 2, IDYES, false, false},  // the same kind asks nothing
      {3, 3, IDNO, true, false},    // No leaves the frame
      {3, 3, IDYES, true, true},    // basic waveform -> PCM
      {5, 0, IDYES, true, true},    // a disc frame may become a partial frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from * 10 + c.row);
    clearFrames();
    g_boxes.clear();
    addFrame(1, 0.0);
    suWaveGen* old = addFrame(c.from, 0.75);
    addFrame(2, 2.0);
    showFrames();
    page.selectFrame(old);
    page.refresh();
    g_boxAnswer = c.answer;
    choose(host, suGuiwToneFrames::kTypeId, c.row);
    EXPECT_EQ(c.asks ? 1u : 0u, g_boxes.size());
    if (c.asks) { EXPECT_EQ("ﾌﾚｰﾑﾀｲﾌﾟを変更するとﾌﾚｰﾑﾃﾞｰﾀがｸﾘｱされます。変更しますか？", g_boxes[0]); }
    ASSERT_EQ(3, frames().count());
    suWaveGen* now = frames().at(1);
    EXPECT_EQ(now, current());
    if (!c.replaced) {
      EXPECT_EQ(old, now);
      EXPECT_EQ(c.from, now->kind);
      continue;
    }
    EXPECT_NE(old, now);
    EXPECT_EQ(c.row + 1, now->kind);
    // The integer after the kind (the start) is carried, at the same place.
    EXPECT_EQ(750, now->timeMs);
    // No panel still holds the frame that went.
    for (suGuiwToneFramePanel* p : {(suGuiwToneFramePanel*)&page.wavePanel,
                                    (suGuiwToneFramePanel*)&page.discPanel,
                                    (suGuiwToneFramePanel*)&page.pcmPanel})
      EXPECT_NE(old, p->frame);
    EXPECT_EQ(1, rig.state().soundState());
  }
}

// A row of an open drop list picked with the pointer.
void pickRow(qoWinDropList& list, int row) {
  ASSERT_NE(nullptr, list.hwnd);
  const int y = 1 + row * list.rowHeight + list.rowHeight / 2;
  SendMessageA(list.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, y));
  SendMessageA(list.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, y));
  pumpOwnRounds();
}

TEST_F(FramePages, TheTypeAndEffectListsOpenedAndPickedWithThePointer) {
  suFxSetItem* item = rig.content.effects.append(new suFxSetItem);
  rig.content.effects.renumber();
  suWaveGen* old = addFrame(3, 0.5);
  showFrames();
  EXPECT_STREQ("OFF", page.effectField.text().text());
  press(page.effectField);
  ASSERT_EQ(2, page.effectList.choices.count());
  pickRow(page.effectList, 1);
  EXPECT_EQ(&item->effects, old->link());
  EXPECT_STREQ("FX01", page.effectField.text().text());
  EXPECT_EQ(1, rig.state().soundState());
  // "PCM" is the type list's fourth row.
  press(page.typeField);
  pickRow(page.typeList, 3);
  ASSERT_EQ(1u, g_boxes.size());
  ASSERT_EQ(1, frames().count());
  EXPECT_EQ(4, frames().at(0)->kind);
  EXPECT_EQ(&page.pcmPanel, page.activePanel);
  EXPECT_STREQ("PCM", page.typeField.text().text());
  // The fresh frame carries none of the old one's effect set.
  EXPECT_STREQ("OFF", page.effectField.text().text());
}

TEST_F(FramePages, ADiscFrameIsShownButTheTypeListOffersKinds1To4) {
  addFrame(5, 0.0);
  showFrames();
  EXPECT_EQ(&page.discPanel, page.activePanel);
  EXPECT_FALSE(page.typeField.disabled);
  ASSERT_EQ(4, page.typeList.choices.count());
  for (int row = 0; row < 4; ++row) EXPECT_EQ(row + 1, page.typeList.choices.valueAt(row).toInt());
  EXPECT_STREQ("円板", page.typeField.text().text());
  // Its gain typed through the disc panel reaches the frame.
  page.discPanel.gainSlider.setValue(40);
  post(suGuiwToneFrameDisc::kGainSlider, 14);
  EXPECT_EQ(40, frames().at(0)->gain);
}

TEST_F(FramePages, DeletingAsksAndTheFirstLeavesNoneAndTheFilterPane) {
  suWaveGen* a = addFrame(3, 0.0);
  suWaveGen* b = addFrame(3, 1.0);
  showFrames();
  g_boxAnswer = IDNO;
  press(page.deleteButton);
  ASSERT_EQ(1u, g_boxes.size());
  EXPECT_EQ("フレームを削除しますか？", g_boxes[0]);
  EXPECT_EQ(2, frames().count());
  EXPECT_EQ(a, current());
  g_boxAnswer = IDYES;
  press(page.deleteButton);
  ASSERT_EQ(1, frames().count());
  EXPECT_EQ(b, frames().at(0));
  EXPECT_EQ(nullptr, current());
  EXPECT_EQ(&page.filterPane, page.activePanel);
  EXPECT_EQ(nullptr, page.wavePanel.frame);
  EXPECT_TRUE(page.deleteButton.disabled);
  EXPECT_FALSE(page.addButton.disabled);
  // Deleting a later frame selects the one before it.
  suWaveGen* c = addFrame(1, 2.0);
  page.selectFrame(c);
  page.refresh();
  press(page.deleteButton);
  EXPECT_EQ(b, current());
}

TEST_F(FramePages, EnableSwitchAndTheStripsPresses) {
  addFrame(3, 0.0);
  suWaveGen* b = addFrame(4, 1.0);
  showFrames();
  press(page.enableToggle);
  EXPECT_EQ(0, frames().at(0)->enabled);
  EXPECT_EQ(1, rig.state().soundState());
  // A press on the second frame's box (strip 600 wide over 3 s).
  pointAt(strip.timeToX(1.0) + 5, 10);
  EXPECT_EQ(b, current());
  EXPECT_EQ(&page.pcmPanel, page.activePanel);
  // A press on empty strip: no frame, the filter pane.
  pointAt(strip.timeToX(2.5), 10);
  EXPECT_EQ(nullptr, current());
  EXPECT_EQ(&page.filterPane, page.activePanel);
  EXPECT_TRUE(page.typeField.disabled);
}

TEST_F(FramePages, AKindNoPanelEditsKeepsTheVisiblePanel) {
  addFrame(3, 0.0);
  showFrames();
  suWaveGen* odd = new suWaveGen;
  odd->kind = 9;
  frames().append(odd);
  page.selectFrame(odd);
  page.refresh();
  EXPECT_EQ(&page.wavePanel, page.activePanel);
}

TEST_F(FramePages, CopyPasteAndInsertAreHandledWithoutAControl) {
  suWaveGen* a = addFrame(3, 1.0);
  suWaveGen* disc = addFrame(5, 1.4);
  showFrames();
  a->gain = 12;
  // Paste with an empty clipboard does nothing.
  post(suGuiwToneFrames::kPasteId);
  EXPECT_EQ(a, frames().at(0));
  post(suGuiwToneFrames::kCopyId);
  ASSERT_NE(nullptr, rig.ws.clipboard.frame());
  page.selectFrame(disc);
  page.refresh();
  ASSERT_EQ(disc, page.discPanel.frame);
  post(suGuiwToneFrames::kPasteId);
  ASSERT_EQ(2, frames().count());
  suWaveGen* pasted = frames().at(1);
  EXPECT_NE(disc, pasted);
  EXPECT_EQ(3, pasted->kind);
  EXPECT_EQ(12, pasted->gain);
  EXPECT_EQ(pasted, current());
  // The disc panel let go of the frame pasted over.
  EXPECT_EQ(nullptr, page.discPanel.frame);
  EXPECT_EQ(pasted, page.wavePanel.frame);
  // The copy starts where its source did.
  EXPECT_DOUBLE_EQ(1.0, pasted->time());
  // 1854: a partial frame halfway into the one it follows (the last one
  // lasts 0.2 s).
  post(suGuiwToneFrames::kInsertId);
  ASSERT_EQ(3, frames().count());
  EXPECT_EQ(1, frames().at(2)->kind);
  EXPECT_EQ(frames().at(2), current());
  EXPECT_DOUBLE_EQ(1.1, frames().at(2)->time());
}

TEST_F(FramePages, APastedFrameKeepsOnlyTheLayersOwnModulations) {
  suTremoloList elsewhere;  // another layer's, which may go
  suToneTremolo* foreign = elsewhere.append(new suToneTremolo);
  suToneTremolo* own = layer.tremolos.append(new suToneTremolo);
  const struct Case {
    suToneTremolo* ref;
    suToneTremolo* kept;
  } cases[] = {{foreign, nullptr}, {own, own}};
  for (const Case& c : cases) {
    clearFrames();
    suWaveGen* source = addFrame(3, 0.0);
    addFrame(1, 1.0);
    showFrames();
    source->ampModRef = c.ref;
    post(suGuiwToneFrames::kCopyId);
    page.selectFrame(frames().at(1));
    post(suGuiwToneFrames::kPasteId);
    EXPECT_EQ(c.kept, frames().at(1)->ampModRef);
    source->ampModRef = nullptr;
  }
}

// ---- the filter frame page

class FilterPage : public FramePages {
protected:
  void showFilters() {
    filters.setOwner(&host.colours);
    filters.setWorkstation(&rig.ws);
    filters.setNotifyTarget(&rig.pane);
    filters.setBounds(0, 0, 600, 300);
    filters.setDuration(3.0);
    host.controls.clear();
    host.controls.add(&filters);
    filters.attach(rig.tone.get(), &layer);
  }
  suFormantList& list() { return layer.formants; }
  suGuiwToneFilters filters;
};

TEST_F(FilterPage, TheFirstAddedShowsTheLayersPanelAndDeletingItTheFilterPane) {
  showFilters();
  EXPECT_EQ(&filters.filterPane, filters.shownPanel());
  EXPECT_TRUE(filters.deleteButton.disabled);
  press(filters.addButton);
  ASSERT_EQ(1, list().count());
  suToneLayerSet* added = list().at(0);
  EXPECT_EQ(added, rig.state().currentFilterFrame());
  EXPECT_EQ(1, added->layers().count());
  EXPECT_EQ(1, added->enabled);
  EXPECT_EQ(&filters.layersPanel, filters.shownPanel());
  EXPECT_EQ(1, filters.strip.itemCount());
  EXPECT_EQ(1, rig.state().soundState());
  // No changes nothing.
  g_boxAnswer = IDNO;
  press(filters.deleteButton);
  ASSERT_EQ(1u, g_boxes.size());
  EXPECT_EQ("削除しますか？", g_boxes[0]);
  EXPECT_EQ(1, list().count());
  EXPECT_EQ(added, rig.state().currentFilterFrame());
  g_boxAnswer = IDYES;
  press(filters.deleteButton);
  EXPECT_EQ(0, list().count());
  EXPECT_EQ(nullptr, rig.state().currentFilterFrame());
  EXPECT_EQ(&filters.filterPane, filters.shownPanel());
  EXPECT_EQ(0, filters.strip.itemCount());
}

TEST_F(FilterPage, AddDuplicateStepAndSwitch) {
  suToneLayerSet* a = list().append(new suToneLayerSet);
  a->setTime(1.0);
  suToneLayerSet* b = list().append(new suToneLayerSet);
  b->setTime(1.4);
  list().layoutTimes();
  showFilters();
  ASSERT_EQ(a, filters.currentFilter());
  press(filters.previousButton);
  EXPECT_EQ(a, filters.currentFilter());
  press(filters.addButton);
  ASSERT_EQ(3, list().count());
  EXPECT_DOUBLE_EQ(1.2, list().at(1)->time());
  EXPECT_EQ(list().at(1), filters.currentFilter());
  press(filters.nextButton);
  EXPECT_EQ(b, filters.currentFilter());
  press(filters.nextButton);
  EXPECT_EQ(b, filters.currentFilter());
  press(filters.duplicateButton);
  ASSERT_EQ(4, list().count());
  EXPECT_DOUBLE_EQ(1.5, list().at(3)->time());
  press(filters.enableToggle);
  EXPECT_EQ(0, list().at(3)->enabled);
  // A press on empty strip clears the current filter frame.
  pointAt(filters.strip.timeToX(2.8), 10);
  EXPECT_EQ(nullptr, filters.currentFilter());
  EXPECT_EQ(&filters.filterPane, filters.shownPanel());
}

TEST_F(FilterPage, AnotherLayerDropsTheCurrentFilterFrame) {
  list().append(new suToneLayerSet);
  showFilters();
  ASSERT_NE(nullptr, filters.currentFilter());
  suPcmTone other;
  filters.attach(rig.tone.get(), &other);
  EXPECT_EQ(nullptr, rig.state().currentFilterFrame());
  EXPECT_EQ(0, filters.strip.itemCount());
  press(filters.addButton);
  EXPECT_EQ(1, other.formants.count());
  EXPECT_EQ(1, list().count());
}

// ---- the curves container

class CurvesPage : public FramePages {
protected:
  void showCurves() {
    curves.setOwner(&host.colours);
    curves.setWorkstation(&rig.ws);
    curves.setNotifyTarget(&rig.pane);
    curves.setBounds(0, 0, 600, 300);
    host.controls.clear();
    host.controls.add(&curves);
  }
  suGuiwToneCurves curves;
};

TEST_F(CurvesPage, TheFirstLayerShowsTheFramesPageAndTheSameLayerKeepsThePages) {
  suWaveGen* first = addFrame(1, 0.0);
  suWaveGen* second = addFrame(3, 1.0);
  showCurves();
  curves.attachLayer(0, 0, 0, 69, &layer);
  EXPECT_EQ(suGuiwToneCurves::kFramesPage, curves.shownPage());
  EXPECT_EQ(&curves.frames, curves.selector.page());
  EXPECT_EQ(first, rig.state().currentFrame());
  EXPECT_EQ(&layer, curves.frames.layer);
  // The same layer again keeps the frame chosen and the pages attached.
  curves.frames.selectFrame(second);
  curves.attachLayer(0, 1, 2, 60, &layer);
  EXPECT_EQ(second, rig.state().currentFrame());
  EXPECT_EQ(&curves.frames.wavePanel, curves.frames.activePanel);
  EXPECT_EQ(&layer, curves.frames.layer);
  EXPECT_EQ(60, curves.rootKey);
  // The pitch tab's report in the window, then another layer: the page
  // chosen stays, the picks are the new layer's.
  notify(host, suGuiwToneCurves::kPitchPage, 0);
  EXPECT_EQ(suGuiwToneCurves::kPitchPage, curves.shownPage());
  suPcmTone other;
  suWaveGen* otherFirst = rig.ws.createNodeA(2);
  other.generators.append(otherFirst);
  curves.attachLayer(1, 0, 0, 69, &other);
  EXPECT_EQ(suGuiwToneCurves::kPitchPage, curves.shownPage());
  EXPECT_EQ(otherFirst, rig.state().currentFrame());
  EXPECT_EQ(&other, curves.pitch.layer);
  EXPECT_EQ(nullptr, curves.frames.layer);
  EXPECT_FALSE(curves.selectPage(1809));
}

TEST_F(CurvesPage, ThePageShownTakesTheWindowsPointerAndReports) {
  showCurves();
  curves.attachLayer(0, 0, 0, 69, &layer);
  // The vibrato page: its "追加" pressed in the window.
  notify(host, suGuiwToneCurves::kVibratoPage, 0);
  ASSERT_EQ(&curves.vibrato, curves.selector.page());
  qoCtrl* add = curves.vibrato.buttons.elementById(suGuiwToneVibrato::kAddId);
  ASSERT_NE(nullptr, add);
  press(*add);
  EXPECT_EQ(1, layer.vibratos.count());
  EXPECT_EQ(1, rig.state().soundState());
  // The filter page: the first filter frame added in the window.
  notify(host, suGuiwToneCurves::kFiltersPage, 0);
  ASSERT_EQ(&curves.filters, curves.selector.page());
  press(curves.filters.addButton);
  EXPECT_EQ(1, layer.formants.count());
  EXPECT_EQ(&curves.filters.layersPanel, curves.filters.shownPanel());
}

TEST_F(CurvesPage, GridAndPitchChangeOverPagesAndFrameKinds) {
  showCurves();
  const int pages[] = {1799, 1800, 1801, 1802, 1803, 1804};
  for (int kind = 0; kind <= 5; ++kind) {
    curves.detachAll();  // the pages let go before the frames go
    frames().clear();
    if (kind > 0) addFrame(kind, 0.0);
    curves.attachLayer(0, 0, 0, 69, nullptr);
    curves.attachLayer(0, 0, 0, 69, &layer);
    for (int id : pages) {
      SCOPED_TRACE(kind * 10000 + id);
      ASSERT_TRUE(curves.selectPage(id));
      const bool layered = kind == 1 || kind == 2;
      const bool framePage = id == 1800;
      const bool filterPage = id == 1804;
      EXPECT_EQ((framePage || filterPage) && layered, curves.usesPitchChange());
      EXPECT_EQ((framePage && layered) || filterPage, curves.usesGrid());
    }
  }
}

TEST_F(CurvesPage, ToneChangedMarksTheSoundStaleAndTheInstrumentChanged) {
  addFrame(3, 0.0);
  showCurves();
  curves.attachLayer(0, 0, 0, 69, &layer);
  rig.state().setSoundState(0);
  press(curves.frames.enableToggle);
  EXPECT_EQ(0, frames().at(0)->enabled);
  EXPECT_EQ(1, rig.state().soundState());
}

// Pixels of the surface that are not the fill it was cleared to.
int paintedPixels(qoBitmap& surface, int w, int h, const Rgb& fill) {
  int n = 0;
  for (int y = 0; y < h; y += 2)
    for (int x = 0; x < w; x += 2)
      if (!(pixelAt(surface, x, y) == fill)) ++n;
  return n;
}

TEST_F(CurvesPage, NothingIsDrawnWithoutALayerAndTinyPagesTakeEvents) {
  const Rgb fill{1, 2, 3};
  addFrame(1, 0.0);
  addFrame(3, 0.0);
  showCurves();
  qoBitmap surface;
  clearSurface(surface, 600, 300, fill);
  curves.draw(&surface, 0, 0);
  EXPECT_EQ(0, paintedPixels(surface, 600, 300, fill));
  curves.attachLayer(0, 0, 0, 69, &layer);
  curves.draw(&surface, 0, 0);
  EXPECT_GT(paintedPixels(surface, 600, 300, fill), 0);
  // A tone of length 0 on pages 10 pixels square: every page draws and
  // takes a press, a drag and a release anywhere without a fault.
  qoCtrlEvent event;
  sucontrols::PostBox posts;
  event.window = &posts;
  curves.refreshTimeScale();
  for (int id : {1799, 1800, 1801, 1802, 1803, 1804}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(curves.selectPage(id));
    curves.setBounds(0, 0, 10, 10);
    curves.draw(&surface, 0, 0);
    for (int y = -2; y < 12; y += 3)
      for (int x = -2; x < 12; x += 3) {
        event.x = x;
        event.y = y;
        curves.onMouseMove(&event);
        curves.onMouseDown(&event);
        event.x = x + 7;
        curves.onMouseMove(&event);
        curves.onMouseUp(&event);
      }
    curves.releasePresses();
    EXPECT_FALSE(curves.isBusy());
  }
  EXPECT_EQ(2, frames().count());
}

}  // namespace framepagestest
