#pragma once
// The note grouping of one bar: the beam groups of its notes, kept until the
// grouping runs again; each group holds its chords, whose members point at
// the bar's notes. The bar content reads the groups to place its notes;
// building them (voices, chords, stems and beams) belongs to the grouping
// run.

#include "qoPtrList.h"
#include "qocBeamGroup.h"

class qocNoteGrouper {
public:
  qocNoteGrouper() = default;
  qocNoteGrouper(const qocNoteGrouper&) = delete;
  qocNoteGrouper& operator=(const qocNoteGrouper&) = delete;
  // Deletes the groups.
  virtual ~qocNoteGrouper();
  // Deletes the groups. True.
  virtual bool clear();

  qoPtrList<qocBeamGroup*> groups;  // owned; group number n is element n - 1
};
