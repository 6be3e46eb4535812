#pragma once
// A test instrument of the sound source's own model: its first variation
// ("normal", made when the file has none) holds a second of a 440 Hz sine
// at half scale on key 60, so key 60 sounds it at C4.

#include <cmath>
#include <string>

#include "suInstContent.h"
#include "suInstFile.h"
#include "suFileWriter.h"
#include "suInstId.h"
#include "suKeyMap.h"
#include "suPresetStore.h"
#include "suSampleKeyNode.h"

inline bool suTestFillSine(suContentInstFile& doc) {
  suInstContent* content = doc.contents.count() > 0 ? doc.contents.at(0) : doc.contents.append(new suInstContent());
  if (!content) return false;
  content->name = "normal";
  suKeyMap* map = content->newKeyMap();
  if (!map) return false;
  auto* node = new suSampleKeyNode();
  if (!node->samples.allocate(44100)) {
    delete node;
    return false;
  }
  for (int i = 0; i < 44100; ++i) node->samples.data[i] = 0.5 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / 44100.0);
  node->sampleRate = 44100.0;
  node->setPitch(440.0);
  node->finish();
  map->notes.setAt(60, node);
  map->rebuild();
  return true;
}

// The sine as a work instrument at path (named after its file, in the
// space "Work Preset"), with its sound data under the same identifier.
// program and category stay the header's own when 0.
inline bool suTestWriteSineWork(const std::string& path, int program = 0, int category = 0) {
  suContentInstFile doc;
  doc.header.kind = suPresetStore::kindWork;
  doc.header.instType = 1;
  doc.header.nameFromFile = true;
  if (program != 0) doc.header.program = program;
  if (category != 0) doc.header.category = category;
  doc.header.space = "Work Preset";
  doc.header.setFromPath(path.c_str());
  if (!suTestFillSine(doc)) return false;
  suInstId id;
  id.create();
  suFileWriter writer;
  return writer.writeInstrument(path.c_str(), &doc, id, doc.header) == 0 &&
         writer.writeSoundData(path.c_str(), &doc, id) == 0;
}
