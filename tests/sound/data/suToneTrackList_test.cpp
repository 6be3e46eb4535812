/*
 * Checks suToneTrackList, a list of tracks of two kinds, sounds and ordinary tracks. fillTracks
 * builds a list from kind and name pairs and trackNames flattens it to one string, so order and
 * content are compared in one step. The list finds free names, fills a choice list, sorts, and
 * creates tracks whose transform order comes from the installed host. That host is global state,
 * so a test that changes it puts the former one back.
 */
#include "suToneTrackList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "muiMain.h"
#include "qoChoiceList.h"
#include "suToneTrack.h"

namespace {

// A host that proposes its own spectrum bit count (setting 1).
class trackListHost : public muiMain {
public:
  // install() hands back the host that was there before, and the destructor reinstates it. Hosts
  // therefore have to go in the reverse order of their creation.
  explicit trackListHost(int bits) : m_bits(bits) { m_before = muiMain::install(this); }
  ~trackListHost() override { muiMain::install(m_before); }
  int settingValue(int which) override { return which == 1 ? m_bits : 0; }

private:
  int m_bits;
  muiMain* m_before;
};

// 'S' makes a sound, anything else an ordinary track, each with the name.
void fillTracks(suToneTrackList& list, const std::vector<std::pair<char, const char*>>& tracks) {
  for (const auto& t : tracks) {
    suToneTrack* track = new suToneTrack();
    track->kind = t.first == 'S' ? suToneTrack::kSound : suToneTrack::kTrack;
    track->name = t.second;
    list.append(track);
  }
}

std::string trackNames(const suToneTrackList& list) {
  std::string out;
  for (int i = 0; i < list.count(); ++i) {
    if (i) out += ",";
    out += list.at(i)->name.text();
  }
  return out;
}

}  // namespace

TEST(suToneTrackListTest, UniqueNameAndFirstOfEachKind) {
  const struct {
    std::vector<std::pair<char, const char*>> tracks;
    const char* name;
    int sound;  // index of firstSound, -1 for none
    int track;
  } cases[] = {
      {{}, "Tr01", -1, -1},
      {{{'S', "ｻｳﾝﾄﾞ"}, {'T', "Tr01"}, {'T', "Tr03"}}, "Tr02", 0, 1},
      {{{'T', "Tr03"}, {'T', "Tr01"}, {'S', "ｻｳﾝﾄﾞ"}}, "Tr02", 2, 0},
      {{{'T', "Tr02"}, {'T', "Tr01"}, {'T', "Vo03"}}, "Tr03", -1, 0},
      {{{'S', "Tr01"}, {'S', "x"}}, "Tr02", 0, -1},
      {{{'T', "Tr01"}, {'T', "Tr10"}, {'T', "Tr02"}}, "Tr03", -1, 0},
  };
  // The name is the lowest free number in the form Tr01, whatever the list order: Tr01, Tr10 and
  // Tr02 give Tr03, not Tr11. Vo03 does not occupy 3, but a sound named Tr01 does occupy 1.
  for (const auto& c : cases) {
    suToneTrackList list;
    fillTracks(list, c.tracks);
    SCOPED_TRACE(trackNames(list));
    EXPECT_EQ(std::string(c.name), list.uniqueName().text());
    EXPECT_EQ(c.sound < 0 ? nullptr : list.at(c.sound), list.firstSound());
    EXPECT_EQ(c.track < 0 ? nullptr : list.at(c.track), list.firstTrack());
  }
}

TEST(suToneTrackListTest, ChoicesKeepTheirListPositions) {
  suToneTrackList list;
  fillTracks(list, {{'T', "Tr02"}, {'S', "A"}, {'T', "Tr01"}, {'S', "B"}});
  qoChoiceList sink;
  // A leftover entry: fillChoices must empty the sink before it adds its own.
  sink.add("old", "9", 0);
  const struct {
    bool soundsFirst;
    std::vector<std::pair<const char*, const char*>> want;  // value, label
  } cases[] = {
      {true, {{"1", "A"}, {"3", "B"}, {"0", "Tr02"}, {"2", "Tr01"}}},
      {false, {{"0", "Tr02"}, {"2", "Tr01"}}},
  };
  // The value is the track's position in the list as text, so it still leads to the track when
  // sounds are moved to the front. With false the sounds are left out, not put last.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.soundsFirst);
    ASSERT_TRUE(list.fillChoices(sink, c.soundsFirst));
    ASSERT_EQ(static_cast<int>(c.want.size()), sink.count());
    for (int i = 0; i < sink.count(); ++i) {
      EXPECT_EQ(std::string(c.want[i].first), sink.valueAt(i).text());
      EXPECT_EQ(std::string(c.want[i].second), sink.labelAt(i).text());
    }
  }
}

TEST(suToneTrackListTest, SortsByKindThenNameKeepingEqualOnesInOrder) {
  suToneTrackList list;
  fillTracks(list, {{'T', "Tr02"}, {'T', "Tr1"}, {'S', "Z"}, {'T', "Tr01"}, {'S', "A"},
                    {'T', "Tr0"}, {'T', "Tr01"}});
  suToneTrack* firstTr01 = list.at(3);
  ASSERT_TRUE(list.sort());
  // Names compare as text, not by number, so Tr0 comes before Tr01 and Tr02 before Tr1.
  EXPECT_EQ("A,Z,Tr0,Tr01,Tr01,Tr02,Tr1", trackNames(list));
  EXPECT_EQ(firstTr01, list.at(3));
  EXPECT_EQ(suToneTrack::kSound, list.at(1)->kind);
  EXPECT_EQ(suToneTrack::kTrack, list.at(2)->kind);
}

TEST(suToneTrackListTest, InsertRemoveAndOutOfRange) {
  suToneTrackList list;
  fillTracks(list, {{'T', "Tr01"}, {'T', "Tr02"}});
  // Two tracks allow positions 0 to 2 for inserting, while at() and removeAt() stop one short of
  // the count.
  EXPECT_EQ(nullptr, list.insertAt(3, new suToneTrack()));
  EXPECT_EQ(nullptr, list.insertAt(-1, new suToneTrack()));
  EXPECT_EQ(2, list.count());
  suToneTrack* front = list.insertAt(0, new suToneTrack());
  ASSERT_NE(nullptr, front);
  EXPECT_EQ(0, list.indexOf(front));
  EXPECT_EQ(nullptr, list.at(3));
  EXPECT_EQ(nullptr, list.at(-1));
  EXPECT_TRUE(list.remove(front));
  EXPECT_FALSE(list.remove(front));
  EXPECT_EQ(-1, list.indexOf(front));
  EXPECT_FALSE(list.removeAt(2));
  EXPECT_TRUE(list.removeAt(1));
  EXPECT_EQ("Tr01", trackNames(list));
}

TEST(suToneTrackListTest, AddedTracksTakeTheHostsTransformOrder) {
  const struct {
    bool host;
    int proposed;
    int want;
  } cases[] = {
      {false, 0, 10},
      {true, 11, 11},
      {true, 8, 8},
      {true, 0, 10},   // the host has no such setting
      {true, 13, 10},  // nothing sensible proposed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.proposed);
    trackListHost* host = c.host ? new trackListHost(c.proposed) : nullptr;
    // A host left installed from elsewhere would propose its own count, so the row without a host
    // clears it and restores it at the end.
    muiMain* before = c.host ? nullptr : muiMain::install(nullptr);
    suToneTrackList list;
    fillTracks(list, {{'T', "Tr01"}});
    // fillTracks took Tr01, so addTrack moves on to Tr02, while addSound brings its own name.
    suToneTrack* track = list.addTrack();
    suToneTrack* sound = list.addSound();
    ASSERT_NE(nullptr, track);
    ASSERT_NE(nullptr, sound);
    EXPECT_EQ(suToneTrack::kTrack, track->kind);
    EXPECT_EQ(std::string("Tr02"), track->name.text());
    EXPECT_EQ(suToneTrack::kSound, sound->kind);
    EXPECT_EQ(std::string("ｻｳﾝﾄﾞ"), sound->name.text());
    EXPECT_EQ(sound, list.firstSound());
    EXPECT_EQ(3, list.count());
    for (suToneTrack* t : {track, sound}) {
      EXPECT_EQ(c.want, t->analysis.bits);
      for (int e = 0; e < suAnalysisSet::kEngineCount; ++e) {
        EXPECT_EQ(c.want, t->analysis.engines[e].order);
      }
    }
    delete host;
    if (!c.host) muiMain::install(before);
  }
}

TEST(suToneTrackListTest, CopyClonesEveryTrackWithItsAudio) {
  suToneTrackList source;
  fillTracks(source, {{'S', "ｻｳﾝﾄﾞ"}, {'T', "Tr01"}});
  ASSERT_TRUE(source.at(1)->createSilence(64, 22050.0, 2));
  source.at(1)->audio.writeSample(5, 0.5);
  source.at(1)->code = 3;
  suToneTrackList copy;
  fillTracks(copy, {{'T', "old"}});
  ASSERT_TRUE(copy.copyFrom(source));
  ASSERT_EQ(2, copy.count());
  EXPECT_EQ(suToneTrack::kSound, copy.at(0)->kind);
  EXPECT_EQ(suToneTrack::kTrack, copy.at(1)->kind);
  EXPECT_NE(source.at(1), copy.at(1));
  EXPECT_EQ(3, copy.at(1)->code);
  EXPECT_EQ(64, copy.at(1)->audio.frameCount);
  EXPECT_NE(source.at(1)->audio.data, copy.at(1)->audio.data);
  // The tolerance leaves room for rounding in the stored sample format.
  EXPECT_NEAR(0.5, copy.at(1)->audio.readSample(5), 1e-4);
  // The copied track has its working frames ready without a refresh call in this test.
  EXPECT_EQ(64, copy.at(1)->working.frameCount);
  EXPECT_TRUE(copy.clear());
  EXPECT_EQ(0, copy.count());
}
