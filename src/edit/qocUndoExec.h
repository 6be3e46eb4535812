#pragma once
// Carries out the main window's undo and redo: takes the entry at the
// score's undo history position and applies it backwards (revert) or
// forwards (reapply), step kind by step kind, through the score's replay
// operations and the score commands' unrecorded twins. A group is reverted
// from its last step to its first and reapplied in recording order.
//
// A step whose part, bar, item, lyric entry, span item, bracket or stored
// copy is missing is skipped: nothing missing is used. Recording is off
// while an entry is applied, so replaying never records a step. The object
// keeps no state of its own. Interface thread only.

class qocEditMgr;
class qocUndoGroup;
class qocUndoStep;

class qocUndoExec {
public:
  // The editor whose selection ends and whose commands replay bars and
  // parts.
  explicit qocUndoExec(qocEditMgr& editor);
  qocUndoExec(const qocUndoExec&) = delete;
  qocUndoExec& operator=(const qocUndoExec&) = delete;

  // True for every kind, also kinds that change nothing and skipped steps.
  virtual bool revertStep(qocUndoStep* step);
  virtual bool reapplyStep(qocUndoStep* step);
  // Last step first (revert), first step first (reapply). True.
  virtual bool revertGroup(qocUndoGroup* group);
  virtual bool reapplyGroup(qocUndoGroup* group);
  virtual ~qocUndoExec();
  // False (the history untouched) while the application's bulk change is
  // open; true otherwise, also with nothing to undo or redo.
  virtual bool undo();
  virtual bool redo();

private:
  // The entry (a group or a step) inside a bulk change with recording off,
  // then the application's refresh after a structural change.
  void applyEntry(qocUndoStep* entry, bool backwards);
  // One step in either direction; backwards is the revert.
  void applyStep(qocUndoStep* step, bool backwards);
  void refreshAfterReplay();

  qocEditMgr& m_editor;
};
