#pragma once
// The editor that keeps pointers into the score (its selection): the score
// has it drop them before it deletes parts. The edit manager installs
// itself when it is registered.

#include "qoInstalled.h"

class qocScorePositionBase;

class qocScoreEditor : public qoInstalled<qocScoreEditor> {
public:
  virtual ~qocScoreEditor() = default;
  // Forgets the selected items; true.
  virtual bool dropSelection() = 0;
  // Redraws the bars marked by a selection and forgets them; the score's
  // layout asks for it first, as it moves every bar. True.
  virtual bool cancelMarking() = 0;
  // Forgets the lyric entry, which the score is about to delete; true.
  virtual bool forgetLyric(const qocScorePositionBase* entry) = 0;
};
