// The layer frame panel's graph of markers, formant envelopes and filter
// points: its drawing on a 24-bit surface, and its editing through real
// pointer messages in a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "qoColorSet.h"
#include "suBandItem.h"
#include "suBandSet.h"
#include "suGuiwMarkerGraph.h"
#include "suGuiwToneHarmonics.h"
#include "suLayerMultiEdit.h"
#include "suLayerRef.h"
#include "suPartial.h"
#include "suPartialGroup.h"
#include "suPartialGroupList.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suVoiceSetup.h"
#include "suWs.h"
#include "muiMain.h"

namespace markergraphtest {

using namespace sucontrols;
typedef suGuiwMarkerGraph Graph;

// The id the graph gets in setId. Its posted commands carry it, so the clearing test expects the
// pair {kGraphId, 32}.
const int kGraphId = 1960;
// Fills the surface before each paint, so a pixel left from an earlier paint cannot satisfy a
// later check.
const Rgb kOutside{1, 2, 3};

// Splits a COLORREF, which keeps red in its low byte, into the channels that pixelAt results are
// compared with.
Rgb rgbOf(COLORREF c) { return Rgb{GetRValue(c), GetGValue(c), GetBValue(c)}; }

// Layers and their elements, owned by the layer set as in a frame.
struct Layers {
  suPartialGroupList list;
  suPartialGroup* add() { return list.newGroup(); }
  // The layer owns the marker from the append on. Tests keep the bare pointer and may use it only
  // until deleteEntry or the end of the layer set.
  static suPartial* marker(suPartialGroup* g, double hz, double level) {
    suPartial* m = g->partials.append(new suPartial());
    m->setFrequency(hz);
    m->setLevel(level);
    return m;
  }
  // The point is appended before its frequency is set, so the append cannot sort by it. Tests
  // therefore add the points of a layer in rising frequency themselves.
  static suBandItem* point(suPartialGroup* g, double hz, double level) {
    suBandItem* p = g->bands.append(new suBandItem());
    p->frequency = hz;
    p->level = level;
    p->enabled = 1;
    return p;
  }
};

// A surface that records every text drawn, with where it starts.
class TextSurface : public qoBitmap {
public:
  struct Text {
    std::string text;
    int x, y;
  };
  // Records the call and then passes it on, so the text is also drawn and the pixel checks see the
  // same picture as without recording. The string is copied because the entry is read long after
  // the call.
  bool textOut(int x, int y, qoStr text, COLORREF colour) override {
    texts.push_back({std::string(text.text()), x, y});
    return qoBitmap::textOut(x, y, text, colour);
  }
  // In drawing order, which the stacking test relies on. It grows over several draws unless
  // paint() empties it.
  std::vector<Text> texts;
};

// The graph at (10, 5), 500 x 220, over 0 .. 25000 Hz: 50 Hz a pixel; the
// area 500 x 203 (rows 5 .. 207), the label strip's middle row 216. The
// level curve r = 0 puts a level at its own height: row 207 - trunc(202 L).
// No grid lines unless a test asks.
class MarkerGraphDraw : public ::testing::Test {
protected:
  void SetUp() override {
    state.inTap = state.outTap = state.trackTap = nullptr;
    state.levelCurve = 0.0;
    state.gridStep = 0.0;
    graph.setOwner(&colours);
    graph.setId(kGraphId);
    graph.setRangeTotal(25000);
    graph.setVisibleRange(0, 25000);
    graph.setBounds(10, 5, 500, 220);
    graph.attach(&state, &layers.list, nullptr, nullptr);
  }
  // Must return void because it uses ASSERT_TRUE. A failed draw therefore leaves only this
  // function, and the calling test goes on with its checks.
  void paint() {
    clearSurface(surface, 540, 240, kOutside);
    surface.texts.clear();
    ASSERT_TRUE(graph.drawAt(&surface, 10, 5, 500, 220));
  }
  // Asks the graph's own mapping, so it follows a changed visible range or transpose. Over the
  // full range 5000 Hz gives 10 + 5000 / 50 = column 110.
  int xOf(double hz) { return graph.area.freqToX(hz); }
  // With the level curve at 0, a level of 0.5 gives 207 - trunc(101) = row 106.
  int rowOf(double level) { return graph.rowOf(graph.pointHeight(level, false)); }
  Rgb at(int x, int y) { return pixelAt(surface, x, y); }
  // Both corners are included: a range of 3 either side of a centre is 7 x 7, or 49 pixels.
  int countIn(int x0, int y0, int x1, int y1, const Rgb& colour) {
    int n = 0;
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y)
        if (at(x, y) == colour) ++n;
    return n;
  }
  const qoColorSet::SoundColours& sound() const { return colours.sound; }
  qoColorSet colours;
  suVoiceSetup state;
  Layers layers;
  // Declared after the colours, state and layers it points to, so it is destroyed before them.
  Graph graph;
  TextSurface surface;
};

// The accent is picked by the layer number modulo 4, so layer 5 takes accents[1]. The pale colours
// do not repeat: layers 4 to 7 get white, as does -1, which stands for no layer.
TEST_F(MarkerGraphDraw, LayerColoursRepeatByFourWhilePaleOnesStopAtThree) {
  const struct Case {
    int layer;
    COLORREF line, pale;
  } cases[] = {
      {0, sound().accents[0], sound().paleAccent1}, {1, sound().accents[1], sound().white},
      {2, sound().accents[2], sound().paleAccent3}, {3, sound().accents[3], sound().paleAccent4},
      {4, sound().accents[0], sound().white},       {5, sound().accents[1], sound().white},
      {6, sound().accents[2], sound().white},       {7, sound().accents[3], sound().white},
      {-1, sound().white, sound().white},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    EXPECT_EQ(c.line, graph.layerColour(c.layer));
    EXPECT_EQ(c.pale, graph.typeColour(c.layer));
  }
  // Drawn: six layers, each with two formant points; the hovered point
  // of a layer is filled in its pale colour, the other in its own.
  std::vector<suBandItem*> hovered;
  // The two points of a layer are 1500 Hz, or 30 columns, apart, so their 7-wide symbols cannot
  // touch. Layer 5 ends at 17500 Hz and level 0.8, still inside the plot.
  for (int i = 0; i < 6; ++i) {
    suPartialGroup* g = layers.add();
    ASSERT_NE(nullptr, g);
    Layers::point(g, 1000.0 + 3000.0 * i, 0.3 + 0.1 * i);
    hovered.push_back(Layers::point(g, 2500.0 + 3000.0 * i, 0.3 + 0.1 * i));
  }
  // Layer 5 is current in every round, so rounds 0 to 4 also show that a layer keeps its colours
  // when another one is current.
  graph.setCurrentLayer(5);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    // Set directly, without a pointer. One point is hovered in each paint, and the layer's other
    // point serves as the plain one to compare with.
    graph.hoverPoint = hovered[i];
    paint();
    const Rgb line = rgbOf(graph.layerColour(i));
    const Rgb pale = rgbOf(graph.typeColour(i));
    const int y = rowOf(0.3 + 0.1 * i);
    // 7 x 7 filled symbols: the hovered one pale all over, the other in
    // the layer's colour.
    EXPECT_EQ(49, countIn(xOf(2500.0 + 3000.0 * i) - 3, y - 3, xOf(2500.0 + 3000.0 * i) + 3,
                          y + 3, pale));
    // Both points of a layer share one level, so its envelope runs flat along row y in this same
    // colour. The corner three rows lower lies off that line and shows the symbol itself.
    EXPECT_EQ(line, at(xOf(1000.0 + 3000.0 * i) + 3, y + 3));
    EXPECT_EQ(line, at(xOf(1000.0 + 3000.0 * i) - 3, 216));  // its strip symbol
  }
}

TEST_F(MarkerGraphDraw, AMarkerRightOfTheRangeShowsOnlyItsCopiesInside) {
  suPartialGroup* g = layers.add();
  // 26000 Hz would be column 530, past the last column 509. The spread of 8000 Hz is what can
  // bring some of its 40 copies back inside.
  suPartial* outside = Layers::marker(g, 26000.0, 0.6);
  suPartialRandomiser& r = outside->randomiser;
  r.enabled = 1;
  r.flag = 1;
  r.setCopies(40);
  r.setFreqSpread(8000.0);
  // The table is filled once, before the paint. The loop below reads the same table through
  // copyFrequency and copyLevel, so it looks exactly where the graph had to draw.
  r.fillCopyTable(1);
  suPartial* inside = Layers::marker(g, 5000.0, 0.6);
  paint();
  const Rgb marker = rgbOf(sound().marker);
  int shown = 0;
  for (int i = 0; i < r.copies; ++i) {
    const double f = r.copyFrequency(0, i, outside->freq);
    const int x = xOf(f);
    // Copies outside columns 10 to 509 are not drawn and have no pixel to check.
    if (x < 10 || x >= 510) continue;
    const int y = rowOf(r.copyLevel(0, i, outside->amp));
    EXPECT_EQ(marker, at(x, y)) << f;  // a 3 x 3 square there
    ++shown;
  }
  // Without one visible copy the loop above would have checked nothing and still passed.
  ASSERT_GT(shown, 0);
  // Neither its strip symbol nor its stem nor its centre cross: the strip
  // holds only the marker inside the range, whose symbol is 7 wide.
  std::set<int> stripColumns;
  for (int x = 10; x < 510; ++x)
    if (at(x, 216) == marker) stripColumns.insert(x);
  std::set<int> expected;
  // 5000 Hz is column 110, so the expected columns are 107 to 113. Comparing whole sets also
  // catches a strip symbol drawn for the outside marker or for a copy.
  for (int x = xOf(5000.0) - 3; x <= xOf(5000.0) + 3; ++x) expected.insert(x);
  EXPECT_EQ(expected, stripColumns);
  // Its own stem runs from the last row up to its head in the grid colour.
  EXPECT_EQ(rgbOf(sound().frequencyGrid), at(xOf(5000.0), 150));
  // The head stands at row 207 - 121 = 86, which puts the row 150 checked above well inside the
  // stem.
  EXPECT_EQ(marker, at(xOf(5000.0), rowOf(0.6)));
  (void)inside;
}

TEST_F(MarkerGraphDraw, NamesStackUpwardsOnlyWhileTheyFit) {
  suToneTremolo tremolo;
  suToneVibrato vibrato;
  tremolo.name = "Tr1";
  vibrato.name = "Vib1";
  suPartialGroup* g = layers.add();
  suPartial* m = Layers::marker(g, 5000.0, 0.5);
  m->label = "peak";
  m->setAmpModRef(&tremolo);
  m->setPitchModRef(&vibrato);
  const struct Case {
    double level;
    bool withTremolo;
    std::vector<std::string> names;
  } cases[] = {
      {0.5, true, {"peak", "Tr1", "Vib1"}},   // head at row 106
      {0.76, true, {"peak", "Tr1"}},          // row 54: the third line would be at -6
      {0.88, true, {"peak"}},                 // row 30
      {0.95, true, {}},                       // row 16: the first line at -4
      {0.76, false, {"peak", "Vib1"}},        // an absent name takes no line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    m->setLevel(c.level);
    // With the tremolo taken away, the vibrato's name moves down to the second line. At level 0.76
    // that is row 14, so it fits where it did not as the third.
    m->setAmpModRef(c.withTremolo ? &tremolo : nullptr);
    paint();
    const int x = xOf(5000.0);
    const int head = rowOf(c.level);
    std::vector<std::string> names;
    for (const TextSurface::Text& t : surface.texts) {
      // The graph's read-out goes through the same textOut and would otherwise be counted as a
      // name, shifting every expected line.
      if (t.text.compare(0, 5, "Grid:") == 0) continue;  // the read-out
      names.push_back(t.text);
      // The name is already in the list here, so the first one is expected at head - 20 and not at
      // the head itself.
      const int line = head - 20 * (int)names.size();
      EXPECT_GE(line, 5);
      EXPECT_EQ(line - 3, t.y) << t.text;
      EXPECT_EQ(x, t.x + surface.textSize(qoStr(t.text.c_str())).width / 2) << t.text;
    }
    EXPECT_EQ(c.names, names);
  }
  // The tremolo and vibrato are locals and die before the fixture's layers, so the marker must let
  // go of them first.
  m->setAmpModRef(nullptr);
  m->setPitchModRef(nullptr);
}

TEST_F(MarkerGraphDraw, LockedAndOtherLayersAreDimmedInTheGridColour) {
  suPartialGroup* first = layers.add();
  suPartialGroup* second = layers.add();
  Layers::marker(first, 3000.0, 0.5);
  Layers::marker(second, 8000.0, 0.5);
  suBandItem* firstPoint = Layers::point(first, 12000.0, 0.4);
  Layers::point(second, 16000.0, 0.4);
  firstPoint->label = "F1";
  const Rgb grid = rgbOf(sound().frequencyGrid);
  const Rgb marker = rgbOf(sound().marker);
  const Rgb firstLine = rgbOf(graph.layerColour(0));
  // firstDimmed is about the first layer's marker, firstPointsShown about its formant symbols. The
  // two locks act separately, while showing another layer alone affects both.
  const struct Case {
    const char* name;
    uint8_t markerLock, formantLock, onlyCurrent;
    int current;
    bool firstDimmed, firstPointsShown;
  } cases[] = {
      {"nothing locked", 0, 0, 0, 0, false, true},
      {"markers locked", 1, 0, 0, 0, true, true},
      {"formants locked", 0, 1, 0, 0, false, false},
      {"another layer shown alone", 0, 0, 1, 1, true, false},
      {"the first shown alone", 0, 0, 1, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // aux1 locks a layer's markers and aux2 its formant points. Both are set again in each round,
    // so no lock is carried over from the case before.
    first->aux1 = c.markerLock;
    first->aux2 = c.formantLock;
    state.currentLayerOnly = c.onlyCurrent;
    graph.setCurrentLayer(c.current);
    paint();
    const Rgb want = c.firstDimmed ? grid : marker;
    EXPECT_EQ(want, at(xOf(3000.0), rowOf(0.5)));  // head
    EXPECT_EQ(want, at(xOf(3000.0) + 3, 216));     // strip symbol
    // The second layer is never locked here.
    EXPECT_EQ(c.onlyCurrent && c.current != 1 ? grid : marker, at(xOf(8000.0), rowOf(0.5)));
    // A dimmed layer's formant points have no symbols, only their names.
    EXPECT_EQ(c.firstPointsShown ? firstLine : Rgb(rgbOf(sound().backgroundLight)),
              at(xOf(12000.0) + 3, rowOf(0.4) + 3));
    bool named = false;
    // The name may be anywhere in the list. It is expected in all five cases, including those
    // where the point's symbol is gone.
    for (const TextSurface::Text& t : surface.texts) named = named || t.text == "F1";
    EXPECT_TRUE(named);
  }
}

TEST_F(MarkerGraphDraw, SelectedElementsGetElevenPixelFrames) {
  suPartialGroup* first = layers.add();
  // An empty layer in between gives the third one index 2, whose pale colour differs from the
  // white of index 1.
  layers.add();
  suPartialGroup* third = layers.add();
  suPartial* m = Layers::marker(first, 4000.0, 0.5);
  suBandItem* p = Layers::point(third, 14000.0, 0.3);
  // A filter point belongs to no layer, so its pick below carries layer -1.
  suPartial hpf;
  hpf.setFrequency(20000.0);
  graph.setFilterPoints(&hpf, nullptr);
  // The picks are written straight into the selection, without pointer events. A pick names either
  // a marker or a formant point; the point also brings its band set.
  graph.selection = {Graph::Pick{m, nullptr, nullptr, 0}, Graph::Pick{nullptr, p, &third->bands, 2},
                     Graph::Pick{&hpf, nullptr, nullptr, -1}};
  paint();
  const struct Frame {
    int x, y;
    Rgb colour;
  } frames[] = {{xOf(4000.0), rowOf(0.5), rgbOf(sound().markerHighlight)},
                {xOf(14000.0), rowOf(0.3), rgbOf(graph.typeColour(2))}};
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.x);
    // The frame's ring at 5 pixels out, all four sides, and nothing at 6.
    for (int d = -5; d <= 5; ++d) {
      EXPECT_EQ(f.colour, at(f.x + d, f.y - 5));
      EXPECT_EQ(f.colour, at(f.x + d, f.y + 5));
      EXPECT_EQ(f.colour, at(f.x - 5, f.y + d));
      EXPECT_EQ(f.colour, at(f.x + 5, f.y + d));
    }
    EXPECT_FALSE(at(f.x - 6, f.y - 2) == f.colour);
    EXPECT_FALSE(at(f.x + 6, f.y - 2) == f.colour);
    // One pixel inside the corner the frame's colour must be gone: the frame is an outline and not
    // a filled square.
    EXPECT_FALSE(at(f.x - 4, f.y - 4) == f.colour);
  }
  // The HPF point has no selection frame around its strip symbol.
  EXPECT_EQ(0, countIn(xOf(20000.0) - 6, 210, xOf(20000.0) + 6, 222,
                       rgbOf(sound().markerHighlight)));
  // The HPF symbol itself is there, so the count of 0 above does not come from a point that was
  // not drawn.
  EXPECT_EQ(rgbOf(sound().marker), at(xOf(20000.0), 216));
}

TEST_F(MarkerGraphDraw, TheEnvelopeFollowsItsPointsOverTheVisibleRange) {
  suPartialGroup* g = layers.add();
  Layers::point(g, 4000.0, 0.2);
  suBandItem* high = Layers::point(g, 12000.0, 0.8);
  // The curve value of a point bends the segment that ends at it, here the one from 4000 to 12000
  // Hz.
  high->curve = 40;
  const Rgb line = rgbOf(graph.layerColour(0));
  // The whole range, a part of it at 25 Hz a pixel, and the whole range with a shift.
  const struct Case {
    int start, length;
    double shift;
  } cases[] = {{0, 25000, 0.0}, {2000, 12500, 0.0}, {0, 25000, 12.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " " << c.shift);
    graph.setVisibleRange(c.start, c.length);
    graph.area.setTranspose(c.shift);
    paint();
    // Each column holds the curve at the envelope's level of its frequency
    // (shift taken out), away from the point symbols and stems.
    for (int v = 0; v < 500; v += 7) {
      // The inverse of the graph's mapping: in the second case column v = 100 is 2000 + 100 * 25 =
      // 4500 Hz. Dividing by the area's factor takes the shift out, because the envelope is asked
      // at its own unshifted frequency.
      const double hz = (c.start + v * (double)c.length / 500) / graph.area.factor;
      const int x = 10 + v;
      // Columns near the two points hold their symbols and stems, and 8000 Hz, halfway between
      // them, is where the width handle stands.
      if (std::abs(x - xOf(4000.0)) <= 4 || std::abs(x - xOf(12000.0)) <= 4 ||
          std::abs(x - xOf(8000.0)) <= 4)
        continue;
      EXPECT_EQ(line, at(x, rowOf(g->bands.levelAt(hz)))) << hz;
    }
  }
  // The graph keeps its shift and range between paints, so both are put back before the stem and
  // handle checks.
  graph.area.setTranspose(0.0);
  graph.setVisibleRange(0, 25000);
  paint();
  // Below each point a dotted stem, 2 on 2 off, in the layer's colour.
  const int x = xOf(4000.0);
  int on = 0, off = 0;
  // The point is at row 207 - 40 = 167, so rows 171 to 206 are looked at, 36 in all. Two on and
  // two off gives 18 of each; the tolerance of 2 below allows for where the pattern starts.
  for (int y = rowOf(0.2) + 4; y < 207; ++y) (at(x, y) == line ? on : off)++;
  EXPECT_GT(on, 0);
  EXPECT_LE(std::abs(on - off), 2);
  // The width handle of the second point: outlined at the segment's middle.
  double hf = 0.0, hl = 0.0;
  // Index 1 is the second point and means the segment that ends there.
  ASSERT_TRUE(g->bands.midpoint(&hf, &hl, 1));
  EXPECT_EQ(line, at(xOf(hf) - 3, rowOf(hl)));
  // The curve itself may cross the centre of the handle, so one coloured pixel proves nothing. Two
  // diagonal neighbours in the line colour would mean a filled handle.
  EXPECT_FALSE(at(xOf(hf), rowOf(hl)) == line && at(xOf(hf) - 1, rowOf(hl) - 1) == line);
}

// Hovering the head lights the head and the stem but not the strip symbol, while hovering the
// strip symbol lights all three. Only the current marker gets a frame 5 pixels out.
TEST_F(MarkerGraphDraw, HoveredAndCurrentMarkersTakeTheFrameColour) {
  suPartialGroup* g = layers.add();
  suPartial* m = Layers::marker(g, 5000.0, 0.5);
  const int x = xOf(5000.0), y = rowOf(0.5);
  const Rgb frame = rgbOf(sound().frame);
  const struct Case {
    const char* name;
    bool head, strip, current;
    Rgb headColour, stemColour, stripColour;
  } cases[] = {
      {"plain", false, false, false, rgbOf(sound().marker), rgbOf(sound().frequencyGrid),
       rgbOf(sound().marker)},
      {"head hovered", true, false, false, frame, frame, rgbOf(sound().marker)},
      {"strip hovered", false, true, false, frame, frame, frame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    graph.hoverHead = c.head ? m : nullptr;
    graph.hoverStrip = c.strip ? m : nullptr;
    paint();
    EXPECT_EQ(c.headColour, at(x, y));
    EXPECT_EQ(c.stemColour, at(x, 180));
    EXPECT_EQ(c.stripColour, at(x, 216));
    EXPECT_FALSE(at(x - 5, y) == frame);
  }
  // Hovering is cleared first, so the frame found below can come only from the marker being
  // current.
  graph.hoverHead = graph.hoverStrip = nullptr;
  graph.currentMarker = m;
  paint();
  EXPECT_EQ(frame, at(x - 5, y));
  EXPECT_EQ(frame, at(x + 5, y + 5));
}

TEST_F(MarkerGraphDraw, GeneratedPartialsStandAsLinesUpToTheEnvelope) {
  suPartialGroup* g = layers.add();
  Layers::point(g, 500.0, 0.3);
  Layers::point(g, 6000.0, 0.7);
  // Generated lines are drawn only while this is on; the end of the test switches it off again.
  g->bands.generateOn = 1;
  ASSERT_TRUE(g->bands.generate(1000.0));
  // Keeps the loop from passing with nothing to check and makes partialAt(1) below valid.
  ASSERT_GT(g->bands.partialCount(), 3);
  paint();
  const Rgb line = rgbOf(graph.layerColour(0));
  for (int i = 0; i < g->bands.partialCount(); ++i) {
    const double hz = g->bands.partialAt(i)->freq;
    SCOPED_TRACE(hz);
    const int x = xOf(hz);
    const int top = rowOf(g->bands.levelAt(hz));
    // The whole column from the last row up to the envelope, and no higher.
    EXPECT_EQ(207 - top + 1, countIn(x, top, x, 207, line));
    // (the point at 6000 Hz has its symbol there)
    if (std::abs(x - xOf(6000.0)) > 4) {
      EXPECT_FALSE(at(x, top - 2) == line);
    }
  }
  // Without generation the lines go.
  g->bands.generateOn = 0;
  // Only the switch has changed. The partials are still stored, which is why partialAt(1) can be
  // asked for the column that must now be empty.
  paint();
  const int x = xOf(g->bands.partialAt(1)->freq);
  // The lowest level of the envelope, 0.3, is at row 147, so rows 190 to 200 would be covered by a
  // line if one were still drawn.
  EXPECT_EQ(0, countIn(x, 190, x, 200, line));
}

TEST_F(MarkerGraphDraw, TheRubberBandIsFilledBlendedBothCornersIncluded) {
  graph.bandActive = true;
  // The band starts at the lower right and ends at the upper left, so the graph has to put the
  // corners in order itself. It covers columns 100 to 200 and rows 60 to 150.
  graph.bandFrom = qoPoint(200, 150);
  graph.bandTo = qoPoint(100, 60);
  paint();
  const Rgb back = rgbOf(sound().backgroundLight);
  const Rgb pale = rgbOf(sound().paleAccent4);
  const Rgb inside = at(150, 100);
  // No layers and no grid lines are drawn here, so the background is even and the blend must be
  // the same at both corners as in the middle.
  EXPECT_EQ(inside, at(100, 60));
  EXPECT_EQ(inside, at(200, 150));
  EXPECT_EQ(back, at(99, 100));
  EXPECT_EQ(back, at(201, 100));
  EXPECT_EQ(back, at(150, 151));
  // Between the background and the pale accent in every channel.
  EXPECT_GT(inside.r, back.r);
  EXPECT_LT(inside.r, pale.r);
  EXPECT_GT(inside.g, back.g);
  EXPECT_LT(inside.g, pale.g);
}

// The point's own label comes first, then whether it is the graph's HPF or LPF point, then its
// kind: 3 and 4 have a text, 2 has none. The colour follows the same identity, with the marker
// colour for any other point.
TEST_F(MarkerGraphDraw, FilterPointsAreLabelledByNameFilterOrKind) {
  suPartial hpf, lpf, other;
  graph.setFilterPoints(&hpf, &lpf);
  EXPECT_EQ(std::string("(HPF)"), graph.filterPointLabel(&hpf).text());
  EXPECT_EQ(std::string("(LPF)"), graph.filterPointLabel(&lpf).text());
  other.kind = 3;
  EXPECT_EQ(std::string("(+H)"), graph.filterPointLabel(&other).text());
  other.kind = 4;
  EXPECT_EQ(std::string("(+L)"), graph.filterPointLabel(&other).text());
  other.kind = 2;
  EXPECT_EQ(std::string(""), graph.filterPointLabel(&other).text());
  lpf.label = "cut";
  EXPECT_EQ(std::string("cut"), graph.filterPointLabel(&lpf).text());
  EXPECT_EQ(sound().accents[0], graph.filterPointColour(&hpf));
  EXPECT_EQ(sound().accents[3], graph.filterPointColour(&lpf));
  EXPECT_EQ(sound().marker, graph.filterPointColour(&other));
  // Drawn: the line from the top in the point's colour, the label above the
  // last row.
  hpf.setFrequency(6000.0);
  paint();
  EXPECT_EQ(rgbOf(sound().accents[0]), at(xOf(6000.0), 6));
  bool labelled = false;
  for (const TextSurface::Text& t : surface.texts)
    if (t.text == "(HPF)") {
      labelled = true;
      // The text ends 2 rows above row 207, whatever the height of the font.
      EXPECT_EQ(207 - surface.textSize(qoStr("(HPF)")).height - 2, t.y);
    }
  EXPECT_TRUE(labelled);
}

// ---- editing through real pointer messages

// The marker panel as the graph sees it through its link: what it was
// handed, and how often it was asked to show it.
class PanelProbe : public suGuiwToneHarmonics {
public:
  // Only records what it is handed and does not pass it to the real panel, so a null here shows
  // that the graph has let go.
  bool setSelection(suLayerMultiEdit* s) override {
    handed = s;
    ++handings;
    return true;
  }
  // The names are copied at the moment of the call. Reading the selection later would show its
  // final state and hide a call made too early. With nothing handed over the list is just emptied.
  bool showValues() override {
    ++shows;
    // What the panel would show: the markers named at this moment.
    shown.clear();
    for (int i = 0; handed && i < handed->count(); ++i) shown.push_back(handed->itemAt(i)->node);
    return true;
  }
  // Creates no window; the tests read the owner, position and selection it was called with.
  bool openWith(qoWin& owner, int x, int y, suLayerMultiEdit* s) override {
    openedOver = &owner;
    openedWith = s;
    openedAt = POINT{x, y};
    return true;
  }
  bool close() override {
    ++closes;
    return suGuiwToneHarmonics::close();
  }
  qoWin* openedOver = nullptr;
  suLayerMultiEdit* openedWith = nullptr;
  POINT openedAt = {0, 0};
  int closes = 0;
  suLayerMultiEdit* handed = nullptr;
  int handings = 0;
  int shows = 0;
  std::vector<suPartial*> shown;
};

struct GraphWindow {
  // EXPECT and not ASSERT, because ASSERT returns from its function, which a constructor does not
  // allow.
  GraphWindow() {
    EXPECT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    state.inTap = state.outTap = state.trackTap = nullptr;
    state.levelCurve = 0.0;
    // The step markers snap to when the editor's grid fit is on.
    state.gridStep = 1000.0;
    graph.setOwner(&host.colours);
    graph.setId(kGraphId);
    graph.setEditContext(&ws);
    graph.setRangeTotal(25000);
    graph.setVisibleRange(0, 25000);
    graph.setBounds(10, 5, 500, 220);
    graph.setMarkerPanel(&panel);
    graph.attach(&state, &layers.list, nullptr, nullptr);
    graph.setEditMode(Graph::kModeSelect);
    host.controls.add(&graph);
    EXPECT_TRUE(host.open(owner));
    pumpOwnRounds();
    // Messages from opening the window are dropped, so each test counts only what its own actions
    // cause.
    host.arrived.clear();
  }
  // The host's control list points at the graph, which is declared last and so destroyed first.
  // The list is emptied before that happens.
  ~GraphWindow() {
    host.controls.clear();
    host.destroyWindow();
    owner.destroyWindow();
  }
  // Moves the real pointer as well, so a move sent by the system itself carries the same point.
  // SendMessage returns only after the window has handled the message; the pump then lets the
  // graph's posted reports arrive.
  void at(UINT message, WPARAM keys, int x, int y) {
    POINT p = {x, y};
    ClientToScreen(host.hwnd, &p);
    SetCursorPos(p.x, p.y);
    SendMessageA(host.hwnd, message, keys, MAKELPARAM(x, y));
    pumpOwnRounds();
  }
  void press(int x, int y, WPARAM keys = 0) { at(WM_LBUTTONDOWN, MK_LBUTTON | keys, x, y); }
  // The left button counts as held unless keys says otherwise: 0 makes it a hover, and adding
  // MK_CONTROL a Ctrl drag.
  void move(int x, int y, WPARAM keys = MK_LBUTTON) { at(WM_MOUSEMOVE, keys, x, y); }
  void release(int x, int y) { at(WM_LBUTTONUP, 0, x, y); }
  void drag(int x0, int y0, int x1, int y1) {
    press(x0, y0);
    move(x1, y1);
    release(x1, y1);
  }
  int xOf(double hz) { return graph.area.freqToX(hz); }
  // The row of a level and back (r = 0: a level is its own height).
  int rowOf(double level) { return graph.rowOf(graph.pointHeight(level, false)); }
  // An arrived message is a pair of control id and report kind. Only the kind is compared, so this
  // counts the reports since the list was last cleared.
  int count(LPARAM kind) {
    int n = 0;
    for (const auto& p : host.arrived) n += p.second == kind ? 1 : 0;
    return n;
  }
  // Markers and formant points as plain addresses in selection order, so one list can be compared
  // for both.
  std::vector<void*> picked() {
    std::vector<void*> out;
    for (const Graph::Pick& p : graph.selection)
      out.push_back(p.marker ? (void*)p.marker : (void*)p.point);
    return out;
  }
  ToolOwner owner;
  ControlTool host{540, 240};
  suWs ws;
  suVoiceSetup state;
  Layers layers;
  PanelProbe panel;
  Graph graph;
};

TEST(suGuiwMarkerGraphWindow, TheLastLayersLastElementWinsAHit) {
  GraphWindow w;
  suPartialGroup* first = w.layers.add();
  suPartialGroup* second = w.layers.add();
  suPartial* under = Layers::marker(first, 5000.0, 0.5);
  suPartial* middle = Layers::marker(second, 5000.0, 0.5);
  // At column 111, so a pointer at column 110 is over all three heads and the order of the search
  // decides.
  suPartial* top = Layers::marker(second, 5050.0, 0.5);  // one pixel right
  const int x = w.xOf(5000.0), y = w.rowOf(0.5);
  w.move(x, y, 0);
  EXPECT_EQ(top, w.graph.hoverHead);
  EXPECT_EQ(1, w.graph.hoverLayer);
  w.press(x, y);
  EXPECT_EQ(std::vector<void*>({top}), w.picked());
  EXPECT_EQ(1, w.graph.selection[0].layer);
  EXPECT_EQ(top, w.graph.currentMarker);
  w.release(x, y);
  // Formant points are searched before the markers, the last layer first.
  suBandItem* point = Layers::point(first, 5000.0, 0.5);
  // The point is in the first layer and the markers on top are in the second, so the kind of
  // element counts before the order of the layers.
  w.press(x, y);
  EXPECT_EQ(std::vector<void*>({point}), w.picked());
  w.release(x, y);
  // In the strip the formant point's symbol comes before the markers'.
  w.press(x, 216);
  EXPECT_EQ(std::vector<void*>({point}), w.picked());
  w.release(x, 216);

  (void)under;
  (void)middle;
}

// A lock must hold for hovering, pressing and dragging, on the head and on the strip symbol, and
// for adding new elements.
TEST(suGuiwMarkerGraphWindow, LockedLayersAreNeitherHoveredNorPressed) {
  const struct Case {
    const char* name;
    bool markers;  // lock the markers, else the formant points
  } cases[] = {{"markers", true}, {"formant points", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GraphWindow w;
    suPartialGroup* g = w.layers.add();
    suPartial* m = Layers::marker(g, 5000.0, 0.5);
    suBandItem* p = Layers::point(g, 9000.0, 0.5);
    (c.markers ? g->aux1 : g->aux2) = 1;
    const int x = c.markers ? w.xOf(5000.0) : w.xOf(9000.0);
    const int y = w.rowOf(0.5);
    w.move(x, y, 0);
    EXPECT_EQ(nullptr, w.graph.hoverHead);
    EXPECT_EQ(nullptr, w.graph.hoverPoint);
    w.move(x, 216, 0);
    EXPECT_EQ(nullptr, w.graph.hoverStrip);
    EXPECT_EQ(nullptr, w.graph.hoverPointStrip);
    // Read before the presses, to show afterwards that the drag of 40 rows, worth about 0.2, did
    // not reach the locked element.
    const double level = c.markers ? m->amp : p->level;
    for (int row : {y, 216}) {
      w.host.arrived.clear();
      w.press(x, row);
      w.move(x, row - 40);
      EXPECT_TRUE(w.graph.selection.empty());
      w.release(x, row - 40);
      EXPECT_EQ(0, w.count(22));
    }
    EXPECT_DOUBLE_EQ(level, c.markers ? m->amp : p->level);
    EXPECT_DOUBLE_EQ(c.markers ? 5000.0 : 9000.0, c.markers ? m->freq : p->frequency);
    // Nor added to by a click in the adding modes.
    w.graph.setEditMode(c.markers ? Graph::kModeMarker : Graph::kModeFormant);
    w.host.arrived.clear();
    w.press(300, 100);
    w.release(300, 100);
    // The spot at (300, 100) holds no element, so it is the lock on the layer that keeps the
    // report back.
    EXPECT_EQ(0, w.count(33));
  }
}

TEST(suGuiwMarkerGraphWindow, ClicksInTheAddingModesReportTheirFrequencyWith33) {
  const struct Case {
    int mode;
    bool gridFit;
    double hz;  // 7250 Hz under the pointer
  } cases[] = {{Graph::kModeMarker, true, 7000.0},
               {Graph::kModeMarker, false, 7250.0},
               {Graph::kModeFormant, true, 7250.0}};
  for (const Case& c : cases) {
    GraphWindow w;
    w.layers.add();
    // This flag switches the grid fit. With the 1000 Hz step it turns 7250 into 7000 for a marker,
    // while a formant point takes the raw frequency.
    w.ws.editorFlagA = c.gridFit;
    w.graph.setEditMode(c.mode);
    w.press(10 + 145, 100);
    w.release(10 + 145, 100);
    EXPECT_EQ(1, w.count(33)) << c.mode;
    EXPECT_DOUBLE_EQ(c.hz, w.graph.cursorFrequency()) << c.mode;
    // The panel reads it on 33, after the pointer may have moved on.
    w.move(400, 120, 0);
    EXPECT_DOUBLE_EQ(c.hz, w.graph.cursorFrequency()) << c.mode;
    // The pointer's own frequency goes on with the move, (400 - 10) * 50 = 19500, while the
    // clicked one above stays.
    EXPECT_DOUBLE_EQ(19500.0, w.graph.pointerFrequency);
  }
}

TEST(suGuiwMarkerGraphWindow, FilterPointsNeverSnapWhileMarkersDo) {
  GraphWindow w;
  w.ws.editorFlagA = 1;  // grid fit on, step 1000 Hz
  suPartialGroup* g = w.layers.add();
  suPartial* m = Layers::marker(g, 3000.0, 0.5);
  suPartial hpf, lpf;
  hpf.setFrequency(5000.0);
  lpf.setFrequency(15000.0);
  w.graph.setFilterPoints(&hpf, &lpf);
  const struct Case {
    suPartial* point;
    double from;
    double hz;  // after a drag to 7250 Hz (x 155)
  } cases[] = {{&hpf, 5000.0, 7250.0}, {&lpf, 15000.0, 7250.0}, {m, 3000.0, 7000.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    // Cleared in each round, so the count below is the reports of one drag: a single 22.
    w.host.arrived.clear();
    w.press(w.xOf(c.from), 216);
    EXPECT_EQ(std::vector<void*>({c.point}), w.picked());
    w.move(10 + 145, 216);
    w.release(10 + 145, 216);
    // A drag by the strip symbol sets the frequency without Ctrl. Column 155 is 145 * 50 = 7250
    // Hz, kept by the filter points and snapped to 7000 by the marker.
    EXPECT_DOUBLE_EQ(c.hz, c.point->freq);
    EXPECT_EQ(1, w.count(22));
  }
}

TEST(suGuiwMarkerGraphWindow, ARubberBandReleasedInPlaceSelectsNothingAndSends30) {
  GraphWindow w;
  suPartialGroup* g = w.layers.add();
  suPartial* a = Layers::marker(g, 5000.0, 0.5);
  suPartial* b = Layers::marker(g, 6000.0, 0.4);
  suBandItem* p = Layers::point(g, 7000.0, 0.45);
  Layers::marker(g, 12000.0, 0.5);  // outside the band
  w.graph.selectMarker(a, 0);
  w.host.arrived.clear();
  w.press(300, 30);
  EXPECT_TRUE(w.graph.bandActive);
  EXPECT_TRUE(w.graph.selection.empty());  // cleared by the press, 32 posted
  w.release(300, 30);
  EXPECT_FALSE(w.graph.bandActive);
  EXPECT_TRUE(w.graph.selection.empty());
  // The 30 comes at the end of the band even when it took nothing; the 32 is from the press that
  // cleared the old selection.
  EXPECT_EQ(1, w.count(30));
  EXPECT_EQ(1, w.count(32));
  EXPECT_EQ(nullptr, GetCapture());
  // Moved, the band takes what lies inside it, corners kept in the graph.
  w.host.arrived.clear();
  // The band starts at column 160, row 147. Its other end is pulled from (2, 2) to (10, 5), the
  // graph's corner, and so covers the elements at 5000, 6000 and 7000 Hz but not the one at 12000
  // Hz.
  w.press(w.xOf(7500.0), w.rowOf(0.3));
  w.move(2, 2);
  EXPECT_EQ(10, w.graph.bandTo.x);
  EXPECT_EQ(5, w.graph.bandTo.y);
  w.release(2, 2);
  EXPECT_EQ(std::vector<void*>({a, b, p}), w.picked());
  EXPECT_EQ(1, w.count(30));
  // Three elements are selected, but this list for the marker panel takes only the markers.
  EXPECT_EQ(2, w.graph.markerSelection.count());
}

TEST(suGuiwMarkerGraphWindow, DraggingOneOfSeveralMarkersScalesAllAtTheRelease) {
  const struct Case {
    const char* name;
    bool byPoint;   // dragged by the formant point (level 0.2), else by the first marker (0.4)
    double target;  // the pointer's level
    double first, second;
  } cases[] = {{"up by half", false, 0.6, 0.6, 0.3},
               {"down", false, 0.2, 0.2, 0.1},
               {"held at 1", false, 1.0, 1.0, 0.5},
               {"by the point, doubled", true, 0.4, 0.8, 0.4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GraphWindow w;
    suPartialGroup* g = w.layers.add();
    suPartial* a = Layers::marker(g, 5000.0, 0.4);
    suPartial* b = Layers::marker(g, 9000.0, 0.2);
    suBandItem* p = Layers::point(g, 14000.0, 0.2);
    // Both markers and the point by a band.
    w.drag(w.xOf(4000.0), w.rowOf(0.1), w.xOf(15000.0), w.rowOf(0.5));
    ASSERT_EQ(3, w.graph.selectionCount());
    w.host.arrived.clear();
    const int x = c.byPoint ? w.xOf(14000.0) : w.xOf(5000.0);
    const double dragged = c.byPoint ? 0.2 : 0.4;
    w.press(x, w.rowOf(dragged));
    // Pressing one element of a larger selection keeps the selection and starts a common drag,
    // where a press on an unselected one would pick it alone.
    EXPECT_TRUE(w.graph.multiDrag);
    EXPECT_TRUE(w.graph.isMarked(a) && w.graph.isMarked(b) && w.graph.isMarked(p));
    const int y = c.target >= 1.0 ? 5 : w.rowOf(c.target);
    // The level of a row, the inverse of rowOf. For a target of 0.6 the row is 86 and the level
    // 121 / 202 = 0.599.
    const double pointer = (207.0 - y) / 202.0;
    w.move(x, y);
    // Nothing changes while the drag runs; the drawing shows the factor.
    EXPECT_DOUBLE_EQ(0.4, a->amp);
    EXPECT_DOUBLE_EQ(0.2, b->amp);
    EXPECT_DOUBLE_EQ(0.2, p->level);
    // The factor is the pointer's level over the dragged element's own: about 0.6 / 0.4 = 1.5,
    // which takes the other marker from 0.2 to 0.3.
    EXPECT_NEAR(pointer / dragged, w.graph.levelScale, 1e-12);
    EXPECT_EQ(0, w.count(22));
    w.release(x, y);
    const double factor = pointer / dragged;
    EXPECT_NEAR(std::min(1.0, 0.4 * factor), a->amp, 1e-12);
    EXPECT_NEAR(std::min(1.0, 0.2 * factor), b->amp, 1e-12);
    EXPECT_NEAR(std::min(1.0, 0.2 * factor), p->level, 1e-12);
    // The table's round numbers are met only to within a row, about 0.005, multiplied by the
    // factor.
    EXPECT_NEAR(c.first, a->amp, 0.01);
    EXPECT_NEAR(c.second, b->amp, 0.01);
    // Three elements were scaled, but the release sends 22 twice and not once for each.
    EXPECT_EQ(2, w.count(22));
    // Back to 1, or the next paint would go on showing the levels scaled.
    EXPECT_DOUBLE_EQ(1.0, w.graph.levelScale);
    EXPECT_FALSE(w.graph.multiDrag);
    EXPECT_FALSE(w.graph.isMarked(a));
    EXPECT_EQ(nullptr, GetCapture());
    // The frequencies stay.
    EXPECT_DOUBLE_EQ(5000.0, a->freq);
    EXPECT_DOUBLE_EQ(9000.0, b->freq);
  }
}

TEST(suGuiwMarkerGraphWindow, ALostPointerDuringAMultiDragScalesNothing) {
  GraphWindow w;
  suPartialGroup* g = w.layers.add();
  suPartial* a = Layers::marker(g, 5000.0, 0.4);
  suPartial* b = Layers::marker(g, 9000.0, 0.2);
  w.drag(w.xOf(4000.0), w.rowOf(0.1), w.xOf(10000.0), w.rowOf(0.5));
  ASSERT_EQ(2, w.graph.selectionCount());
  w.press(w.xOf(5000.0), w.rowOf(0.4));
  w.move(w.xOf(5000.0), w.rowOf(0.8));
  // Shows that the drag was under way with a factor near 2, so the unchanged levels below mean it
  // was dropped and not that it never started.
  ASSERT_GT(w.graph.levelScale, 1.5);
  ReleaseCapture();
  // True because there was a drag to drop. It throws the factor away instead of applying it,
  // unlike the button's release.
  EXPECT_TRUE(w.graph.releasePresses());
  EXPECT_FALSE(w.graph.isBusy());
  EXPECT_DOUBLE_EQ(1.0, w.graph.levelScale);
  w.host.arrived.clear();
  w.move(w.xOf(5000.0), w.rowOf(0.9), 0);
  // This release has no press behind it any more and must neither scale nor report.
  w.release(w.xOf(5000.0), w.rowOf(0.9));
  EXPECT_DOUBLE_EQ(0.4, a->amp);
  EXPECT_DOUBLE_EQ(0.2, b->amp);
  EXPECT_EQ(0, w.count(22));
}

TEST(suGuiwMarkerGraphWindow, ASingleHeadDragSetsTheLevelAndWithCtrlTheFrequency) {
  GraphWindow w;
  suPartialGroup* g = w.layers.add();
  suPartial* m = Layers::marker(g, 5000.0, 0.4);
  w.press(w.xOf(5000.0), w.rowOf(0.4));
  EXPECT_FALSE(w.graph.multiDrag);
  w.move(w.xOf(6000.0), w.rowOf(0.7));
  // A row is 1 / 202, about 0.005, so the tolerance is just over one row.
  EXPECT_NEAR(0.7, m->amp, 0.006);
  EXPECT_DOUBLE_EQ(5000.0, m->freq);
  // The same point again, now with Ctrl: only the key makes the frequency follow, to 6000 Hz.
  w.move(w.xOf(6000.0), w.rowOf(0.7), MK_LBUTTON | MK_CONTROL);
  EXPECT_DOUBLE_EQ(6000.0, m->freq);
  w.release(w.xOf(6000.0), w.rowOf(0.7));
  // One report for the whole drag, sent at its end, although each of the two moves changed the
  // marker.
  EXPECT_EQ(1, w.count(22));
}

// The curve changes by one for each row moved, with the sign reversed when the point is louder
// than the one before it, and is held to -100 to 100. From 0, 30 rows down give -30 on a rising
// segment and 30 on a falling one.
TEST(suGuiwMarkerGraphWindow, AWidthDragBendsTheSegmentEndingAtThePoint) {
  const struct Case {
    double firstLevel, secondLevel;
    int dy;
    int curve;
  } cases[] = {
      {0.2, 0.8, 30, -30},    // louder than its predecessor: factor -1
      {0.8, 0.2, 30, 30},     // quieter: factor 1
      {0.8, 0.2, -25, -25},
      {0.8, 0.2, 110, 100},   // held to the curve byte's range
      {0.2, 0.8, 110, -100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.firstLevel << " " << c.dy);
    GraphWindow w;
    suPartialGroup* g = w.layers.add();
    Layers::point(g, 4000.0, c.firstLevel);
    suBandItem* second = Layers::point(g, 12000.0, c.secondLevel);
    second->curve = 0;
    double hf = 0.0, hl = 0.0;
    ASSERT_TRUE(g->bands.midpoint(&hf, &hl, 1));
    const int x = w.xOf(hf), y = w.rowOf(hl);
    w.move(x, y, 0);
    // The handle in the middle of a segment belongs to the point at its right end, whose curve it
    // changes.
    EXPECT_EQ(second, w.graph.hoverWidth);
    w.press(x, y);
    EXPECT_EQ(std::vector<void*>({second}), w.picked());
    w.move(x, y + c.dy);
    EXPECT_EQ(c.curve, second->curve);
    w.release(x, y + c.dy);
    EXPECT_EQ(1, w.count(22));
    EXPECT_DOUBLE_EQ(12000.0, second->frequency);
    EXPECT_DOUBLE_EQ(c.secondLevel, second->level);
  }
}

TEST(suGuiwMarkerGraphWindow, AFormantStripDragMovesThePointAndKeepsTheEnvelopeInOrder) {
  GraphWindow w;
  w.ws.editorFlagA = 1;  // a formant frequency never snaps
  suPartialGroup* g = w.layers.add();
  suBandItem* low = Layers::point(g, 4000.0, 0.5);
  suBandItem* high = Layers::point(g, 8000.0, 0.3);
  w.press(w.xOf(4000.0), 216);
  EXPECT_EQ(std::vector<void*>({low}), w.picked());
  // 10250 Hz is off the 1000 Hz grid, so a snapped frequency would show as 10000 below. It also
  // lies beyond the other point at 8000 Hz.
  w.move(w.xOf(10250.0), 216);
  w.release(w.xOf(10250.0), 216);
  EXPECT_DOUBLE_EQ(10250.0, low->frequency);
  // The set is put back in order of frequency once the dragged point has passed its neighbour, so
  // the indexes of the two swap while the pointers stay valid.
  EXPECT_EQ(high, g->bands.at(0));
  EXPECT_EQ(low, g->bands.at(1));
}

TEST(suGuiwMarkerGraphWindow, ALayerChangePrunesTheSelection) {
  const struct Case {
    const char* name;
    uint8_t markerLock, formantLock, onlyCurrent;
    std::vector<int> left;  // indexes into {m0, p0, m1, p1}
  } cases[] = {
      {"nothing locked", 0, 0, 0, {0, 1, 2, 3}},
      {"markers locked", 1, 0, 0, {0, 1, 3}},
      {"formants locked", 0, 1, 0, {0, 1, 2}},
      {"only the current layer", 0, 0, 1, {2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GraphWindow w;
    suPartialGroup* first = w.layers.add();
    suPartialGroup* second = w.layers.add();
    void* all[] = {Layers::marker(first, 3000.0, 0.5), Layers::point(first, 5000.0, 0.5),
                   Layers::marker(second, 7000.0, 0.5), Layers::point(second, 9000.0, 0.5)};
    w.state.markerPanelLink = 1;
    w.drag(w.xOf(2000.0), w.rowOf(0.3), w.xOf(10000.0), w.rowOf(0.7));
    ASSERT_EQ(4, w.graph.selectionCount());
    // The current marker is in the second layer and the current point in the first. The marker
    // lock below thus clears only the marker, and showing one layer clears only the point.
    w.graph.currentMarker = (suPartial*)all[2];
    w.graph.currentPoint = (suBandItem*)all[1];
    second->aux1 = c.markerLock;
    second->aux2 = c.formantLock;
    w.state.currentLayerOnly = c.onlyCurrent;
    // The locks were written straight into the layers and the state; this call is what makes the
    // graph drop the elements that can no longer be edited.
    w.graph.setCurrentLayer(1);
    std::vector<void*> left;
    for (int i : c.left) left.push_back(all[i]);
    std::vector<void*> picked = w.picked();
    // Both lists are sorted because what is left matters here, not its order.
    std::sort(picked.begin(), picked.end());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, picked);
    EXPECT_EQ(c.markerLock ? nullptr : (suPartial*)all[2], w.graph.currentMarker);
    EXPECT_EQ(c.onlyCurrent ? nullptr : (suBandItem*)all[1], w.graph.currentPoint);
    // The marker panel shows the markers left.
    std::vector<void*> shown(w.panel.shown.begin(), w.panel.shown.end());
    std::vector<void*> markersLeft;
    for (void* e : left)
      if (e == all[0] || e == all[2]) markersLeft.push_back(e);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(markersLeft, shown);
  }
}

TEST(suGuiwMarkerGraphWindow, WithTheLinkTheMarkerPanelFollowsEveryChange) {
  GraphWindow w;
  suPartialGroup* g = w.layers.add();
  suPartial* a = Layers::marker(g, 5000.0, 0.5);
  suPartial* b = Layers::marker(g, 9000.0, 0.5);
  // Without the link the panel is never told.
  w.press(w.xOf(5000.0), w.rowOf(0.5));
  w.release(w.xOf(5000.0), w.rowOf(0.5));
  EXPECT_EQ(0, w.panel.handings);
  w.state.markerPanelLink = 1;
  // The steps build on each other and must run in this order: the last one, for example, needs the
  // marker selected by the step before.
  const struct Step {
    const char* name;
    std::vector<suPartial*> shown;
  } steps[] = {{"a pressed", {a}}, {"a band over both", {a, b}}, {"an empty press", {}},
               {"b by its strip symbol", {b}}, {"b deleted", {}}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    const int shows = w.panel.shows;
    const std::string name = s.name;
    if (name == "a pressed") {
      w.press(w.xOf(5000.0), w.rowOf(0.5));
      // Raises the first marker to about 0.6, still inside the next step's band from 0.8 down to
      // 0.3.
      w.move(w.xOf(5000.0), w.rowOf(0.6));
      w.release(w.xOf(5000.0), w.rowOf(0.6));
    } else if (name == "a band over both") {
      w.drag(w.xOf(4000.0), w.rowOf(0.8), w.xOf(10000.0), w.rowOf(0.3));
    } else if (name == "an empty press") {
      w.press(300, 150);
      w.release(300, 150);
    } else if (name == "b by its strip symbol") {
      w.press(w.xOf(9000.0), 216);
      w.release(w.xOf(9000.0), 216);
    } else {
      // The owner unbinds before it deletes.
      w.graph.unselectMarker(b);
      g->partials.deleteEntry(b);
    }
    // Only that the panel was refreshed is checked, as one step may refresh it more than once.
    EXPECT_GT(w.panel.shows, shows);
    EXPECT_EQ(&w.graph.markerSelection, w.panel.handed);
    EXPECT_EQ(s.shown, w.panel.shown);
  }
}

// The main window as the host interface names it.
class MainHost : public muiMain {
public:
  qoWin* mainWindow() override { return window; }
  qoWin* window = nullptr;
};

TEST(suGuiwMarkerGraphWindow, TheMarkerPanelOpensOverTheMainWindowOnlyWithTheLink) {
  GraphWindow w;
  MainHost main;
  main.window = &w.owner;
  w.graph.setHost(&main);
  // Host and panel are both set here, so it is the missing link alone that refuses the opening.
  EXPECT_FALSE(w.graph.openMarkerPanel());
  EXPECT_EQ(nullptr, w.panel.openedWith);
  w.state.markerPanelLink = 1;
  EXPECT_TRUE(w.graph.openMarkerPanel());
  EXPECT_EQ(&w.owner, w.panel.openedOver);
  EXPECT_EQ(&w.graph.markerSelection, w.panel.openedWith);
  POINT cursor;
  GetCursorPos(&cursor);
  // The panel is opened at the pointer's position on the screen, not at a point of the graph.
  EXPECT_EQ(cursor.x, w.panel.openedAt.x);
  EXPECT_EQ(cursor.y, w.panel.openedAt.y);
  EXPECT_TRUE(w.graph.closeMarkerPanel());
  EXPECT_EQ(1, w.panel.closes);
  // Without a panel there is nothing to open or close.
  w.graph.setMarkerPanel(nullptr);
  EXPECT_FALSE(w.graph.openMarkerPanel());
  EXPECT_FALSE(w.graph.closeMarkerPanel());
  // The host is a local declared after the window rig and dies before it, so the graph has to drop
  // it here.
  w.graph.setHost(nullptr);
}

TEST(suGuiwMarkerGraphWindow, AMarkerPanelOutlivingTheGraphIsLeftHoldingNothing) {
  PanelProbe panel;
  suVoiceSetup state;
  suPartialGroupList layers;
  suPartial* m = Layers::marker(layers.newGroup(), 5000.0, 0.5);
  // The graph hands its selection to the panel only with the link on.
  state.markerPanelLink = 1;
  {
    Graph graph;
    graph.setMarkerPanel(&panel);
    graph.attach(&state, &layers, nullptr, nullptr);
    graph.selectMarker(m, 0);
    ASSERT_EQ(&graph.markerSelection, panel.handed);
  }
  // The graph's selection died with it, so its destructor had to take it back from the panel.
  EXPECT_EQ(nullptr, panel.handed);
  // Moving to another panel lets go of the first one too.
  PanelProbe next;
  Graph graph;
  graph.setMarkerPanel(&panel);
  graph.attach(&state, &layers, nullptr, nullptr);
  graph.selectMarker(m, 0);
  ASSERT_EQ(&graph.markerSelection, panel.handed);
  graph.setMarkerPanel(&next);
  EXPECT_EQ(nullptr, panel.handed);
  graph.setMarkerPanel(nullptr);
}

TEST(suGuiwMarkerGraphWindow, ASingleFormantPointDragSetsItsLevelAndWithCtrlItsFrequency) {
  GraphWindow w;
  w.ws.editorFlagA = 1;
  suPartialGroup* g = w.layers.add();
  suBandItem* p = Layers::point(g, 6000.0, 0.3);
  Layers::point(g, 16000.0, 0.3);
  w.press(w.xOf(6000.0), w.rowOf(0.3));
  EXPECT_EQ(p, w.graph.pointDrag);
  EXPECT_EQ(p, w.graph.currentPoint);
  // Five columns right would be 250 Hz more; without Ctrl the sideways movement is ignored and
  // only the level changes.
  w.move(w.xOf(6000.0) + 5, w.rowOf(0.6));
  EXPECT_NEAR(0.6, p->level, 0.006);
  EXPECT_DOUBLE_EQ(6000.0, p->frequency);
  // Ctrl: the raw frequency under the pointer, never the snapped one.
  w.move(10 + 145, w.rowOf(0.6), MK_LBUTTON | MK_CONTROL);
  EXPECT_DOUBLE_EQ(7250.0, p->frequency);
  w.release(10 + 145, w.rowOf(0.6));
  EXPECT_EQ(1, w.count(22));
}

TEST(suGuiwMarkerGraphWindow, AfterADeletedElementNothingTouchesIt) {
  GraphWindow w;
  suPartialGroup* g = w.layers.add();
  Layers::marker(g, 5000.0, 0.5);
  suPartial* gone = Layers::marker(g, 9000.0, 0.5);
  suBandItem* point = Layers::point(g, 14000.0, 0.5);
  // Mid-drag, the owner drops the marker and deletes it.
  w.press(w.xOf(9000.0), w.rowOf(0.5));
  ASSERT_EQ(gone, w.graph.headDrag);
  // Mid-drag this drops the marker from the selection, the current marker and the running drag. It
  // must come before the delete, as the graph keeps bare pointers and cannot notice that one has
  // gone.
  w.graph.unselectMarker(gone);
  g->partials.deleteEntry(gone);
  EXPECT_FALSE(w.graph.isBusy());
  EXPECT_EQ(nullptr, w.graph.currentMarker);
  EXPECT_EQ(0, w.graph.markerSelection.count());
  w.host.arrived.clear();
  // The pointer goes on as if the drag were still running. A kept pointer would be written to
  // here.
  w.move(w.xOf(9000.0), w.rowOf(0.8));
  w.release(w.xOf(9000.0), w.rowOf(0.8));
  EXPECT_EQ(0, w.count(22));
  ReleaseCapture();
  // The same for a formant point during a width-less point drag.
  w.press(w.xOf(14000.0), w.rowOf(0.5));
  ASSERT_EQ(point, w.graph.pointDrag);
  // Formant points have their own call with the same rule: first the graph lets go, then the set
  // removes the point.
  w.graph.unselectFormantPoint(point);
  g->bands.remove(point);
  EXPECT_FALSE(w.graph.isBusy());
  w.move(w.xOf(14000.0), w.rowOf(0.8));
  w.release(w.xOf(14000.0), w.rowOf(0.8));
  ReleaseCapture();
  // A new layer set drops the old one's selection; so do new filter points.
  w.press(w.xOf(5000.0), w.rowOf(0.5));
  w.release(w.xOf(5000.0), w.rowOf(0.5));
  ASSERT_EQ(1, w.graph.selectionCount());
  suPartialGroupList other;
  // The selected marker still exists in the old set, but it does not belong to the one shown now,
  // so the graph must not keep it.
  w.graph.attach(&w.state, &other, nullptr, nullptr);
  EXPECT_EQ(0, w.graph.selectionCount());
  EXPECT_EQ(nullptr, w.graph.currentMarker);
  suPartial hpf;
  w.graph.setFilterPoints(&hpf, nullptr);
  w.graph.selectMarker(&hpf, -1);
  // Replacing the filter points drops a selection that names the old one, just as replacing the
  // layers does.
  w.graph.setFilterPoints(nullptr, nullptr);
  EXPECT_EQ(0, w.graph.selectionCount());
  EXPECT_EQ(nullptr, w.graph.currentMarker);
  // With nothing to draw or hit, pointer events do nothing.
  w.move(200, 100, 0);
  w.press(200, 100);
  w.release(200, 100);
}

TEST(suGuiwMarkerGraphWindow, ClearingTheSelectionResetsDragsAndPosts32) {
  GraphWindow w;
  suPartialGroup* g = w.layers.add();
  suPartial* a = Layers::marker(g, 5000.0, 0.5);
  w.graph.selectMarker(a, 0);
  // The drag fields are set by hand, so the reset is tested for all of them at once, including a
  // multi-drag and a band that would not run together.
  w.graph.multiDrag = true;
  w.graph.levelScale = 3.0;
  w.graph.bandActive = true;
  // Takes the place of the window for this call, so the 32 can be read directly.
  PostBox box;
  EXPECT_TRUE(w.graph.clearSelection(&box));
  EXPECT_EQ((Posts{{kGraphId, 32}}), box.commands());
  EXPECT_EQ(0, w.graph.selectionCount());
  EXPECT_EQ(0, w.graph.markerSelection.count());
  EXPECT_FALSE(w.graph.bandActive);
  EXPECT_FALSE(w.graph.multiDrag);
  EXPECT_DOUBLE_EQ(1.0, w.graph.levelScale);
  EXPECT_EQ(nullptr, w.graph.currentMarker);
  // Without a window the reset still happens.
  w.graph.selectMarker(a, 0);
  // The result tells only whether the 32 could be posted; the selection is cleared either way.
  EXPECT_FALSE(w.graph.clearSelection(nullptr));
  EXPECT_EQ(0, w.graph.selectionCount());
}

}  // namespace markergraphtest
