#pragma once
// Told of every key click of a module keyboard, before the note plays
// (the key list page follows the clicked key this way).

class midiCtrlKeyboard;
class qoCtrlEvent;

class midiKeyClickListener {
public:
  virtual ~midiKeyClickListener() = default;
  virtual bool onKeyClick(qoCtrlEvent* event, midiCtrlKeyboard* keyboard, int note) = 0;
};
