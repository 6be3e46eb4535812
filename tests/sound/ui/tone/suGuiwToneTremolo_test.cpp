// The tremolo page and its harmonics list in a real window: the rows each
// type adds, values kept across types, typed defaults, list edits that
// copy the harmonics, harmonic cells edited in place and dragged, the page
// let go of its tremolo while an edit is open, and the held test tone's
// envelope on the fake wave-output device.
#include "suGuiwToneTremolo.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "../../engine/suWsTestKit.h"
#include "qoWinDeleteQueue.h"
#include "suModPageFixture.h"
#include "suTonePartial.h"
#include "suTremoloList.h"

namespace tremolotest {

using namespace modpagetest;

class TremoloPage : public PageFixture<suGuiwToneTremolo> {
protected:
  // One tremolo named t1 (or n named t1 .. tn), then the page attached.
  suToneTremolo* fill(int n = 1) {
    for (int i = 0; i < n; ++i) {
      suToneTremolo* t = layer.tremolos.append(new suToneTremolo());
      t->name = strFormat("t%d", i + 1);
    }
    page.attach(nullptr, &layer);
    return layer.tremolos.at(0);
  }
  std::string harmonicCell(int row, int column) {
    qoStr text;
    page.harmonics.cellText(text, row, page.harmonics.columnById(column));
    return text.text() ? text.text() : "";
  }
  void clickHarmonic(int row, int column) {
    int x = 0, y = 0;
    cellCentre(page.harmonics, row, column, &x, &y);
    click(x, y);
  }
};

// Each type shows its own rows: the inversion for the sawtooth, the pulse
// width for the pulse, the six harmonics (the first on at 100) at the
// right for the harmonic sum; the listen button moves down by the added row.
TEST_F(TremoloPage, TheRowsFollowTheChosenType) {
  suToneTremolo* t = fill();
  const char* const names[] = {"正弦波", "矩形波", "のこぎり波", "三角波", "ﾊﾟﾙｽ", "ｽﾍﾟｸﾄﾙ", "ゆらぎ"};
  for (int type = 1; type <= 7; ++type) {
    SCOPED_TRACE(type);
    layer.log.clear();
    choose(type - 1);
    EXPECT_EQ(t->type, type);
    EXPECT_EQ(layer.changes(), 1);
    EXPECT_STREQ(page.typeChooser.text().text(), names[type - 1]);
    EXPECT_EQ(page.invertToggle.rect.width, type == 3 ? 160 : 0);
    EXPECT_EQ(page.pulseSlider.rect.width, type == 5 ? 160 : 0);
    EXPECT_EQ(page.listenButton.rect.y, type == 3 || type == 5 ? 124 : 100);
    const bool harmonicSum = type == 6;
    EXPECT_EQ(page.harmonics.tremolo(), harmonicSum ? t : nullptr);
    EXPECT_EQ(page.harmonics.rowCount(), harmonicSum ? 6 : 0);
    EXPECT_EQ(page.harmonics.rect.width, harmonicSum ? 340 : 0);
    if (harmonicSum) {
      EXPECT_EQ(page.harmonics.rect.x, 408);
      EXPECT_EQ(page.harmonics.rect.height, 260);
      for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(harmonicCell(row, 1), row == 0 ? "1" : "0");
        EXPECT_EQ(harmonicCell(row, 2), strFormat("%.01f", row + 1.0).text());
        EXPECT_EQ(harmonicCell(row, 3), row == 0 ? "100" : "0");
      }
    }
  }
  // Another tremolo selected shows its own type's rows.
  layer.tremolos.append(new suToneTremolo());
  page.attach(nullptr, &layer);
  clickRow(1);
  EXPECT_EQ(page.harmonics.tremolo(), nullptr);
  EXPECT_EQ(page.harmonics.rect.width, 0);
}

// The pulse width and the inversion keep their values under other types,
// but only the pulse type's slider and the sawtooth's toggle take presses.
TEST_F(TremoloPage, PulseWidthAndInversionReactOnlyForTheirTypes) {
  suToneTremolo* t = fill();
  choose(4);  // pulse
  const qoRect slider = page.pulseSlider.rect;
  const int y = slider.y + slider.height / 2;
  layer.log.clear();
  press(slider.x + slider.width / 2, y);
  moveTo(slider.x + slider.width - 6, y);
  EXPECT_GT(t->pulseWidth, 90);
  EXPECT_EQ(layer.changes(), 0);
  release(slider.x + slider.width - 6, y);
  EXPECT_EQ(layer.changes(), 1);
  const int width = t->pulseWidth;

  choose(2);  // sawtooth
  const qoRect toggle = page.invertToggle.rect;
  click(toggle.x + 12, toggle.y + 10);
  EXPECT_EQ(t->invert, 1);
  EXPECT_EQ(page.invertToggle.value(), 1);

  choose(0);  // sine: neither row, and the places they stood take nothing
  layer.log.clear();
  click(slider.x + 10, y);
  click(toggle.x + 12, toggle.y + 10);
  EXPECT_EQ(t->pulseWidth, width);
  EXPECT_EQ(t->invert, 1);
  EXPECT_EQ(layer.changes(), 0);
  choose(4);
  EXPECT_EQ(page.pulseSlider.value(), width);
  choose(2);
  EXPECT_EQ(page.invertToggle.value(), 1);
}

TEST_F(TremoloPage, WithoutATremoloTheDepthShowsFiftyAndTheValuesAreEmpty) {
  page.attach(nullptr, &layer);
  EXPECT_EQ(page.currentItem(), nullptr);
  EXPECT_EQ(page.depthSlider.value(), 50);
  EXPECT_EQ(page.pulseSlider.value(), 0);
  EXPECT_EQ(page.invertToggle.value(), 0);
  EXPECT_EQ(page.randomToggle.value(), 0);
  EXPECT_STREQ(page.rateField.text().text(), "");
  EXPECT_STREQ(page.phaseField.text().text(), "");
  for (qoCtrl* control : std::initializer_list<qoCtrl*>{&page.rateField, &page.phaseField, &page.depthSlider,
                                                        &page.typeChooser, &page.listenButton, &page.pulseSlider,
                                                        &page.invertToggle, &page.randomToggle})
    EXPECT_TRUE(control->disabled);
  EXPECT_EQ(page.harmonics.rect.width, 0);
}

TEST_F(TremoloPage, TypedRateAndPhaseTakeTheirDefaultsAndLimits) {
  suToneTremolo* t = fill();
  clickOn(page.randomToggle);
  EXPECT_EQ(t->randomPhase, 0);
  const struct {
    bool rate;
    const char* typed;
    const char* shown;
  } cases[] = {{true, "", "10.00"}, {true, "0.2", "0.50"}, {true, "7.25", "7.25"},
               {false, "", "0.00"}, {false, "400", "360.00"}, {false, "-1", "0.00"}, {false, "45", "45.00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    layer.log.clear();
    qoCtrl& field = c.rate ? (qoCtrl&)page.rateField : (qoCtrl&)page.phaseField;
    ASSERT_TRUE(type(field, c.typed));
    EXPECT_STREQ(field.text().text(), c.shown);
    EXPECT_DOUBLE_EQ(c.rate ? t->rate : t->phase, atof(c.shown));
    EXPECT_EQ(layer.changes(), 1);
  }
}

// A copy is a tremolo of its own with copies of the harmonics; a delete
// tells the layer the tremolo changed and went, and the harmonics list
// lets go of it before it is freed.
TEST_F(TremoloPage, ListEditsCopyTheHarmonicsAndADeleteLetsGoOfThem) {
  suToneTremolo* t = fill(2);
  choose(5);  // the harmonic sum
  t->partials.at(2)->level = 40;
  clickButton(suGuiwToneTremolo::kDuplicateId);
  ASSERT_EQ(layer.tremolos.count(), 3);
  suToneTremolo* copy = layer.tremolos.at(1);
  EXPECT_EQ(page.currentItem(), copy);
  EXPECT_EQ(copy->type, 6);
  EXPECT_NE(copy->partials.at(2), t->partials.at(2));
  EXPECT_EQ(copy->partials.at(2)->level, 40);
  EXPECT_EQ(page.harmonics.tremolo(), copy);

  layer.log.clear();
  clickButton(suGuiwToneTremolo::kDeleteId);
  ASSERT_EQ(layer.log.size(), 2u);
  EXPECT_EQ(layer.log[0], std::make_pair('c', static_cast<const void*>(copy)));
  EXPECT_EQ(layer.log[1], std::make_pair('r', static_cast<const void*>(copy)));
  EXPECT_EQ(layer.tremolos.count(), 2);
  EXPECT_EQ(page.currentItem(), t);
  EXPECT_EQ(page.harmonics.tremolo(), t);
  EXPECT_EQ(target.refreshed, 1);
}

// ---- The harmonics list

// The number cell opens the editor with "%.01f"; an empty text gives the
// row's own number, small numbers become 0.5; the layer hears each once.
TEST_F(TremoloPage, TypedHarmonicNumbers) {
  suToneTremolo* t = fill();
  choose(5);
  const struct {
    const char* typed;
    double stored;
    const char* shown;
  } cases[] = {{"", 4.0, "4.0"}, {"0.2", 0.5, "0.5"}, {"7.5", 7.5, "7.5"}, {"", 4.0, "4.0"}, {"-3", 0.5, "0.5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    layer.log.clear();
    clickHarmonic(3, suGuiwHarmonicList::kNumberColumn);
    ASSERT_NE(tool.editor.hwnd, nullptr);
    EXPECT_TRUE(typeInOpenEditor(c.typed));
    EXPECT_DOUBLE_EQ(t->partials.at(3)->multiplier, c.stored);
    EXPECT_EQ(harmonicCell(3, 2), c.shown);
    EXPECT_EQ(layer.changes(), 1);
  }
  // No finite number: nothing changes, no one is told.
  layer.log.clear();
  clickHarmonic(3, suGuiwHarmonicList::kNumberColumn);
  EXPECT_TRUE(typeInOpenEditor("nan"));
  EXPECT_DOUBLE_EQ(t->partials.at(3)->multiplier, 0.5);
  EXPECT_EQ(layer.changes(), 0);
}

// What a cell commits goes through the harmonic's limits.
TEST_F(TremoloPage, CommittedLevelsAndPhasesAreLimited) {
  suToneTremolo* t = fill();
  choose(5);
  const struct {
    int column;
    const char* text;
    int level;
    double phase;
  } cases[] = {{3, "150", 100, 0.0},  {3, "-5", 0, 0.0},     {3, "42", 42, 0.0},
               {4, "-200", 42, -180.0}, {4, "500", 42, 180.0}, {4, "-90.5", 42, -90.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    layer.log.clear();
    EXPECT_TRUE(page.harmonics.commitEdit(1, c.column, c.text));
    EXPECT_EQ(t->partials.at(1)->level, c.level);
    EXPECT_DOUBLE_EQ(t->partials.at(1)->phase, c.phase);
    EXPECT_EQ(layer.changes(), 1);
  }
  EXPECT_FALSE(page.harmonics.commitEdit(6, 3, "10"));
  EXPECT_FALSE(page.harmonics.commitEdit(1, 9, "10"));
}

// The enable toggle tells the layer at its press; a slider drag writes
// every step into the harmonic and tells the layer once, at the release.
TEST_F(TremoloPage, AToggleTellsTheLayerAtOnceADragAtTheRelease) {
  suToneTremolo* t = fill();
  choose(5);
  int x = 0, y = 0;
  cellCentre(page.harmonics, 2, suGuiwHarmonicList::kEnabledColumn, &x, &y);
  layer.log.clear();
  target.modified = 0;
  press(x, y);
  EXPECT_EQ(t->partials.at(2)->enabled, 1);
  EXPECT_EQ(layer.changes(), 1);
  EXPECT_EQ(target.modified, 1);
  release(x, y);
  EXPECT_EQ(layer.changes(), 1);

  for (int column : {suGuiwHarmonicList::kLevelColumn, suGuiwHarmonicList::kPhaseColumn}) {
    SCOPED_TRACE(column);
    int cx = 0, cy = 0, w = 0, h = 0;
    ASSERT_TRUE(page.harmonics.cellRectById(cx, cy, w, h, 4, column));
    const int row = cy + h / 2;
    layer.log.clear();
    target.modified = 0;
    press(cx + w / 2, row);
    moveTo(cx + w - 10, row);
    const suTonePartial* p = t->partials.at(4);
    if (column == suGuiwHarmonicList::kLevelColumn)
      EXPECT_GT(p->level, 70);
    else
      EXPECT_GT(p->phase, 100.0);
    EXPECT_TRUE(page.harmonics.dragging());
    EXPECT_EQ(layer.changes(), 0);
    EXPECT_EQ(target.modified, 0);
    release(cx + w - 10, row);
    EXPECT_FALSE(page.harmonics.dragging());
    EXPECT_EQ(layer.changes(), 1);
    EXPECT_EQ(target.modified, 1);
  }
}

// A list shown for no tremolo is empty and a press on it changes nothing.
TEST_F(TremoloPage, AHarmonicsListAttachedToNoneIgnoresPresses) {
  suToneTremolo* t = fill();
  suGuiwHarmonicList list;
  list.setOwner(&tool.colours);
  list.setupColumns();
  list.setNotifyTarget(&target);
  list.setBounds(0, 0, 340, 200);
  list.attachHarmonics(t);
  EXPECT_EQ(list.rowCount(), 6);
  list.attachHarmonics(nullptr);
  EXPECT_EQ(list.rowCount(), 0);
  qoCtrlEvent event;
  event.kind = qoCtrlEvent::kPress;
  event.button = 1;
  event.x = 20;
  event.y = 24 + 15;
  EXPECT_EQ(list.onMouseDown(&event), 9);
  event.kind = qoCtrlEvent::kRelease;
  list.onMouseUp(&event);
  EXPECT_EQ(t->partials.at(0)->enabled, 1);
  EXPECT_FALSE(list.applyChange());
  EXPECT_EQ(target.modified, 0);
}

// The harmonic-sum tremolo deleted, or the page let go of its layer, while a
// harmonic number is being edited: the finished edit writes nothing.
TEST_F(TremoloPage, AnEditFinishedAfterItsTremoloWentWritesNothing) {
  for (bool detach : {false, true}) {
    SCOPED_TRACE(detach ? "layer let go" : "tremolo deleted");
    layer.tremolos.clear();
    suToneTremolo* t = fill(1);
    choose(5);
    suToneTremolo* other = layer.tremolos.append(new suToneTremolo());
    other->type = 6;
    clickHarmonic(1, suGuiwHarmonicList::kNumberColumn);
    ASSERT_NE(tool.editor.hwnd, nullptr);
    if (detach) {
      page.attach(nullptr, nullptr);
    } else {
      // Not by a press: a press outside the editor would commit it first.
      EXPECT_TRUE(page.deleteItem(page.list.selection()));
      EXPECT_EQ(layer.tremolos.indexOf(t), -1);
    }
    layer.log.clear();
    target.modified = 0;
    EXPECT_TRUE(typeInOpenEditor("9"));
    EXPECT_EQ(layer.changes(), 0);
    EXPECT_DOUBLE_EQ(other->partials.at(1)->multiplier, 2.0);
    if (detach) { EXPECT_DOUBLE_EQ(t->partials.at(1)->multiplier, 2.0); }
  }
}

// ---- The held test tone on the fake wave-output device

class TremoloListen : public TremoloPage {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoWinDeleteQueue::create());
    TremoloPage::SetUp();
    ASSERT_TRUE(device.open());
    ASSERT_EQ(3, device.fake.play(3));
    page.setWorkstation(&device.ws);
  }
  void TearDown() override {
    TremoloPage::TearDown();
    device.close();
    qoWinDeleteQueue::destroy();
  }
  // The loudest left sample of each stretch of 200 frames (two cycles of
  // the tone) over the next n blocks.
  std::vector<double> envelope(int n) {
    device.fake.play(3);
    const size_t before = device.fake.played.size();
    device.fake.play(n);
    std::vector<double> samples;
    for (size_t b = before; b < device.fake.played.size(); ++b) {
      const std::vector<unsigned char>& bytes = device.fake.played[b];
      for (size_t i = 0; i + 3 < bytes.size(); i += 4)
        samples.push_back(std::fabs(static_cast<double>(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)))));
    }
    std::vector<double> out;
    for (size_t i = 0; i + 200 <= samples.size(); i += 200)
      out.push_back(*std::max_element(samples.begin() + i, samples.begin() + i + 200));
    return out;
  }

  suWsOnDevice device;
};

// Held, the tone's loudness follows the tremolo: a square at depth d swings
// between full and 1 - d of it, switching twice per cycle of its rate; at
// depth 0 it stays steady. The release silences it.
TEST_F(TremoloListen, TheHeldTonesEnvelopeFollowsTheModulator) {
  suToneTremolo* t = fill();
  choose(1);  // square
  clickOn(page.randomToggle);
  const struct {
    int depth;
    double rate;
  } cases[] = {{100, 4.0}, {100, 8.0}, {50, 4.0}, {0, 4.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "depth " << c.depth << " rate " << c.rate);
    t->setDepth(c.depth);
    ASSERT_TRUE(type(page.rateField, strFormat("%.1f", c.rate).text()));
    const qoRect r = page.listenButton.rect;
    press(r.x + 5, r.y + 5);
    ASSERT_NE(page.preview.voice(), nullptr);
    const std::vector<double> env = envelope(25);
    release(r.x + 5, r.y + 5);
    ASSERT_GT(env.size(), 200u);
    const double loud = *std::max_element(env.begin(), env.end());
    ASSERT_GT(loud, 1000.0);
    // Stretches that straddle a switch are neither loud nor quiet.
    const double low = 1.0 - c.depth / 100.0;
    int quiet = 0, switches = 0, last = 0;
    for (double e : env) {
      const double level = e / loud;
      int state = 0;
      if (level > 0.97) state = 1;
      if (std::fabs(level - low) < 0.03 && c.depth > 0) state = -1;
      quiet += state == -1;
      if (state != 0 && last != 0 && state != last) ++switches;
      if (state != 0) last = state;
    }
    const double seconds = env.size() * 200 / 44100.0;
    if (c.depth == 0) {
      EXPECT_GT(*std::min_element(env.begin(), env.end()) / loud, 0.97);
      EXPECT_EQ(switches, 0);
    } else {
      EXPECT_GT(quiet, static_cast<int>(env.size()) / 3);
      EXPECT_NEAR(switches, 2.0 * c.rate * seconds, 2.0);
    }
    EXPECT_EQ(page.preview.voice(), nullptr);
    const std::vector<double> after = envelope(3);
    EXPECT_EQ(*std::max_element(after.begin(), after.end()), 0.0);
    EXPECT_EQ(device.ws.voices.count(), 0);
  }
}

}  // namespace tremolotest

namespace tremolotest {

// Drawn rows follow the type on a real surface: only the sawtooth and the
// pulse paint the row under the phase, only the harmonic sum its harmonics
// list at the right; the rows above are always painted.
TEST_F(TremoloPage, DrawnRowsFollowTheType) {
  fill();
  const Rgb outside{1, 2, 3};
  auto painted = [&](qoBitmap& surface, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int x = x0; x < x1; ++x)
      for (int y = y0; y < y1; ++y) n += !(pixelAt(surface, x, y) == outside);
    return n;
  };
  for (int type = 1; type <= 7; ++type) {
    SCOPED_TRACE(type);
    choose(type - 1);
    qoBitmap surface;
    clearSurface(surface, 900, 260, outside);
    ASSERT_TRUE(page.draw(&surface, 0, 0));
    EXPECT_GT(painted(surface, 164, 24, 388, 44), 1000);  // the rate row
    const int extraRow = painted(surface, 164, 96, 224, 116);  // its label
    EXPECT_EQ(extraRow > 1000, type == 3 || type == 5) << extraRow;
    const int harmonics = painted(surface, 408, 0, 748, 260);
    EXPECT_EQ(harmonics > 20000, type == 6) << harmonics;
    EXPECT_EQ(harmonics == 0, type != 6) << harmonics;
  }
}

}  // namespace tremolotest
