#pragma once
// What the sampler editor's window tests share: a keyboard-sampler document
// that counts how often built contents are put in force, and the set of
// tracks the curve hand-over is checked against.
#include <gtest/gtest.h>

#include <vector>

#include "suInstFile.h"
#include "suPerfItem.h"
#include "suPerfItemList.h"
#include "suVarSet.h"
#include "suVarSetList.h"

namespace suSamplerTest {

class CountingDocument : public suPerfInstFileKeyed {
public:
  // Counted where the built contents are put in force, between blocks.
  bool takeContents(suContentList& built) override {
    ++rebuilds;
    return suPerfInstFileKeyed::takeContents(built);
  }
  int rebuilds = 0;
};

// Two variations, "normal" and "var01", and four tracks: two of "normal"
// with a performance source, one without (its curve off: a keyboard
// sampler shows the curves that are on), one of "var01".
inline void addVariationsAndTracks(suInstFile& doc, suVarSet*& normal, suVarSet*& other,
                                   std::vector<suPerfItem*>& tracks) {
  normal = doc.varSets()->append(new suVarSet());
  other = doc.varSets()->append(new suVarSet());
  ASSERT_TRUE(normal && other);
  normal->name = "normal";
  other->name = "var01";
  struct Track {
    const char* name;
    suVarSet* set;
    int source;
  } made[] = {{"kick", normal, 1}, {"snare", normal, 2}, {"hat", normal, 0}, {"tom", other, 1}};
  for (const Track& t : made) {
    suPerfItem* track = doc.perfItems()->append(new suPerfItem());
    ASSERT_NE(track, nullptr);
    track->name = t.name;
    track->varSet = t.set;
    track->layer.controller = t.source;
    track->layer.enabled = t.source != 0 ? 1 : 0;
    track->layer.shape = 2;
    track->layer.breakPoint = 0.5;
    track->layer.peakValue = 0.8;
    tracks.push_back(track);
  }
}

}  // namespace suSamplerTest
