#pragma once
// The formant of a tone: from a start time on, the tone passes through two
// filter partials (a high pass and a low pass) and the partial groups whose
// band sets shape its spectrum around the formant's frequency. A tone's
// suFormantList owns its formants and lays them out in time.
//
// The layers of this set are its partial groups. The tremolo and vibrato
// references point at entries of the tone's own lists; a copy refers to
// fresh clones that the copy owns until remapReferences points it at the
// entries of the copied tone (the same rule as suPartial's), so a copy never
// points into a tone it does not belong to.
// Interface thread.

#include <cstdint>
#include <memory>

#include "suPartial.h"
#include "suPartialGroupList.h"

class suIdMap;
class suIdSelection;
class suToneTremolo;
class suToneVibrato;
class suTremoloList;
class suVibratoList;

class suToneLayerSet {
public:
  // Enabled, 440 Hz, start 0 ms; a kind 3 filter partial at 1760 Hz and a
  // kind 4 one at 2640 Hz, both at level 1 and off (as the noise
  // generator's); no groups, no references.
  suToneLayerSet();
  // Deletes the groups, the filter partials and the clones it owns.
  virtual ~suToneLayerSet();
  suToneLayerSet(const suToneLayerSet&) = delete;
  suToneLayerSet& operator=(const suToneLayerSet&) = delete;

  // Deletes every partial group. True.
  virtual bool clearLayers();
  // Every value, both filter partials and clones of the groups; the
  // references become clones of the other's settings (see above). Copying
  // the set itself changes nothing. False (logged) when something could
  // not be cloned; what could be copied is.
  virtual bool copyFrom(const suToneLayerSet& other);
  // A new set holding this one's values; null (logged) on failure.
  virtual suToneLayerSet* clone() const;
  // The groups become clones of the other's; selection 1 becomes the
  // other's translated by map2 and then map1, selection 2 by map4 and then
  // map3 (0 when a map does not hold it). Nothing else changes. False
  // (logged) when a group could not be cloned.
  virtual bool copyMapped(const suToneLayerSet& other, const suIdMap& map1, const suIdMap& map2,
                          const suIdMap& map3, const suIdMap& map4);
  // Stores the frequency, Hz. False (logged), unchanged, when it is not a
  // finite number: a NaN read from a file must not reach the bands.
  virtual bool setBase(double hz);
  // Every group's band set takes the base frequency as its fundamental and
  // generates for it. True.
  virtual bool applyBase();
  // Every group's partials and band items x factor (false, unchanged, for
  // a factor that is not finite). The filter partials keep theirs.
  virtual bool layerOp1(double factor);
  // Every group's partials and band items + hz (false, unchanged, for an
  // hz that is not finite).
  virtual bool layerOp2(double hz);
  // A new partial appended to group index, filled from the record: flag,
  // its frequency, level, width, name and kind; a frequency, level or width
  // that is not a finite number keeps the new partial's default. Null
  // (logged) when there is no such group or no memory.
  virtual suPartial* addNode(int index, const suPartialDesc& source);
  virtual suPartialGroupList& layers();
  virtual const suPartialGroupList& layers() const;
  // Null outside 0 .. count - 1.
  virtual suPartialGroup* layerAt(int index) const;
  // Negative times and NaN give 0; stored as whole milliseconds
  // (truncated, at most the int32 range). True.
  virtual bool setTime(double seconds);
  // The start time in seconds.
  virtual double time() const;
  // 2.0.
  virtual double defaultSpan() const;
  // The third of levels.
  virtual double levelValue() const;
  // id is the chosen one (0, none, never is).
  virtual bool isSelected1(int32_t id) const;
  // The choice becomes none when it is id. True.
  virtual bool unselect1(int32_t id);
  // Nothing (false) while the set is disabled. Otherwise the previous
  // choice, when there is one, joins picked (once), and id becomes the
  // choice. True.
  virtual bool pick1(suIdSelection& picked, int32_t id);
  virtual bool isSelected2(int32_t id) const;
  virtual bool unselect2(int32_t id);
  virtual bool pick2(suIdSelection& picked, int32_t id);
  // The partials' modulators, on every group's explicit partials and on
  // its band set's current generated partials: delete the tremolo ones,
  // make them from each partial's tremolo setting, delete the vibrato ones,
  // make them from each partial's vibrato setting. True.
  virtual bool nodesOp1();
  virtual bool nodesOp2(double rate, double scale);
  virtual bool nodesOp3();
  virtual bool nodesOp4(double rate, double baseHz, double scale);
  // Stores the owner's value; false (logged), unchanged, when it is not a
  // finite number. True.
  virtual bool setValue(double x);
  virtual double value() const;
  // Both filter partials and every group's partials take the format. True.
  virtual bool setFormat(double rate, int32_t bits, int32_t channels, double scale);

  // What the formant list calls on every formant:
  // the band sets of the enabled groups generate for the frequency. True.
  virtual bool refresh();
  // The start on the scaled axis, seconds.
  virtual double scaledStart() const;
  // True when the formant's own reference, a filter partial or one of its
  // groups refers to the setting (a null setting is used by nobody).
  virtual bool usesAmpMod(const suToneTremolo* setting) const;
  // Clears every such reference. True.
  virtual bool dropAmpMod(const suToneTremolo* setting);
  virtual bool usesPitchMod(const suToneVibrato* setting) const;
  virtual bool dropPitchMod(const suToneVibrato* setting);
  // Stores hz and has every group's band set take it as its fundamental
  // and generate for it. True.
  virtual bool setFrequency(double hz);
  // Both filter partials' and the groups' frequencies times factor. True.
  virtual bool scalePitch(double factor);
  // Each reference, the filter partials' and the groups' become the entry
  // of the destination list at the position the source set's reference has
  // in the source list (null when absent or a list is missing). True;
  // false (logged) when the groups could not be remapped.
  virtual bool remapReferences(const suToneLayerSet& source, const suTremoloList* dstTremolos,
                               const suTremoloList* srcTremolos, const suVibratoList* dstVibratos,
                               const suVibratoList* srcVibratos);

  // The tone's settings (or clones this set owns, see above); null for none.
  suToneTremolo* ampModRef() const { return m_ampModRef; }
  suToneVibrato* pitchModRef() const { return m_pitchModRef; }
  // A clone this set owns is deleted when it is replaced. True.
  bool setAmpModRef(suToneTremolo* setting);
  bool setPitchModRef(suToneVibrato* setting);

  uint8_t enabled;       // 1
  double baseFrequency;  // 440.0 Hz
  int32_t timeMs;        // start time, 0
  suPartial node1;       // kind 3, 1760 Hz
  suPartial node2;       // kind 4, 2640 Hz
  double ownerValue;     // 0.0, see setValue
  int32_t selection1;    // 0 = none
  int32_t selection2;
  double levels[3];      // 0.0 each; the third is levelValue
  double span;           // 2.0, from defaultSpan
  // Written by the formant list's layouts, seconds.
  double ownStart;
  double ownLength;
  double scaledStartTime;
  double scaledLength;

private:
  suPartialGroupList m_layers;
  suToneTremolo* m_ampModRef;
  suToneVibrato* m_pitchModRef;
  // Clones made by copyFrom that the references point at; null when the
  // reference is the tone's own or null.
  std::unique_ptr<suToneTremolo> m_ownedAmp;
  std::unique_ptr<suToneVibrato> m_ownedPitch;
};
