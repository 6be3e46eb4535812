#pragma once
// The texts of a few application messages, which the caller shows in a
// message box. One program-wide instance (create, instance()); the program
// may hand in an object of its own before start-up.

#include "qoStr.h"

class qoaMessages {
public:
  qoaMessages();
  qoaMessages(const qoaMessages&) = delete;
  qoaMessages& operator=(const qoaMessages&) = delete;

  virtual ~qoaMessages();
  // The images the program needs are missing; the path follows the text.
  virtual qoStr missingImages(qoStr path);
  // "「 name 」 を削除しますか？", or only the question without a name.
  virtual qoStr deleteConfirm(qoStr name);
  virtual qoStr soundSourceOff();
  // "nameの変更を反映しますか？", or only the question without a name.
  virtual qoStr applyChanges(qoStr name);

  static qoaMessages* instance();
  // The given object (the service takes it over) or a new one becomes the
  // program-wide one. False when one exists already (it stays, and a given
  // object stays the caller's) or a new one cannot be made.
  static bool create(qoaMessages* object = nullptr);
  // Deletes the program-wide object; true.
  static bool destroy();
};
