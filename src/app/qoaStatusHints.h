#pragma once
// The five parts of the main window's status line, refilled from the edit
// cursor after each of its moves: 0 the guide for the mouse, 1 the cursor
// position (or "編集不可"), 2 part, bar and page under the cursor, 3 note
// information, 4 the mouse-wheel mode. A member of the application object;
// holds nothing. The status line is the main window's: the texts go
// through its operations (the guide through its hint). Interface thread
// only.

class qocCursor;

class qoaStatusHints {
public:
  qoaStatusHints();
  qoaStatusHints(const qoaStatusHints&) = delete;
  qoaStatusHints& operator=(const qoaStatusHints&) = delete;

  virtual ~qoaStatusHints();
  // Writes the parts the cursor's state decides into the main window's
  // status line; part 2 keeps its text in free-position mode and off
  // editable positions. A wheel mode outside 0..2 (a damaged settings file)
  // shows no name. Without a cursor or a main window nothing is written.
  // True.
  virtual bool update(qocCursor* cursor);
};
