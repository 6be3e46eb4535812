#pragma once
// The sound layers of an instrument, one key map each, in order. The list
// owns its maps: deleting through the list destroys the map with its nodes;
// take and replaceAt hand a map out. A layer is known by its descriptor's
// expression source and strength. Interface thread, except offerNote, which
// runs on the thread that starts the note.

#include <cstdint>

#include "suOwnedList.h"

class suKeyMap;
class suToneVoice;
class waveCurve;

class suKeyMapList {
public:
  suKeyMapList();
  suKeyMapList(const suKeyMapList&) = delete;
  suKeyMapList& operator=(const suKeyMapList&) = delete;
  // Deletes every map.
  virtual ~suKeyMapList();

  // Deletes every map and empties the list. True.
  virtual bool deleteAll();
  // Every map's reset. True.
  virtual bool resetAll();
  // Puts map at index and answers the map it replaced, which the caller then
  // owns. Without an element at index the map is deleted and null answered;
  // null for a null map, and for the map that already stands at index
  // (nothing changes).
  virtual suKeyMap* replaceAt(int index, suKeyMap* map);
  // deleteAll, then a clone of every map of other in its order. Copying the
  // list itself changes nothing. False when a map cannot be cloned (the
  // others are copied).
  virtual bool copyFrom(const suKeyMapList& other);
  // The nodes of every map.
  virtual int32_t totalNodes() const;
  // Every map's rebuild. True.
  virtual bool rebuildAll();
  // Answers the map; null, with the map deleted, for an index outside
  // 0 .. count or when the list cannot grow.
  virtual suKeyMap* append(suKeyMap* map);
  virtual suKeyMap* insertAt(int index, suKeyMap* map);
  // Null outside 0 .. count - 1.
  virtual suKeyMap* at(int index) const;
  // The map leaves the list undeleted; null when there is none at index.
  virtual suKeyMap* take(int index);
  // The first map whose layer descriptor has key's expression source and
  // strength; null for none.
  virtual suKeyMap* findLayer(const waveCurve& key) const;
  // -1 when absent.
  virtual int indexOf(const suKeyMap* map) const;
  // False when the map is not in the list.
  virtual bool deleteMap(suKeyMap* map);
  // False when there is no map at index.
  virtual bool deleteAt(int index);
  // Starts the note on every layer: the request's layers are cleared, every
  // map in list order gets prepareNote, then the layers are built. Each map
  // sees the request's pitch, key-follow values and pitch rule as the
  // caller set them, not as an earlier layer left them. True when some
  // layer started voices.
  virtual bool offerNote(suToneVoice* request);
  // Passed to every map's note table. True.
  virtual bool relay1(int32_t a, int32_t b, int32_t c);
  virtual bool relay2(int32_t a, int32_t b, int32_t c);

  int count() const { return m_maps.count(); }

private:
  suOwnedList<suKeyMap> m_maps;
};
