#pragma once
// The span item being edited (the one whose end points the score screen
// marks): set when a span item is placed, forgotten when it is removed
// (the part forgets it wherever it deletes span items: a removal, a
// deleted bar, undo, a cleared or deleted part, a new or opened score).
// One program-wide object; interface thread only.

class qocItem;
class qocPart;

class qocSpanHolder {
public:
  qocSpanHolder();
  virtual ~qocSpanHolder();
  // The item of part becomes the current span item. True.
  virtual bool set(qocPart* owner, qocItem* span);
  // No current span item. True.
  virtual bool clear();
  // Clears when item is the current span item; answers whether it was.
  virtual bool forget(const qocItem* span);

  // Always present.
  static qocSpanHolder* instance();

  qocPart* part;  // not owned
  qocItem* item;  // not owned; none when nothing is held
};
