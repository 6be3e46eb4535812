#pragma once
// The performance timeline builder: it turns the score into performers and
// the event lists the playback plays, and holds references into the parts
// while it does. Its part bookkeeping exists (forgetPart lets go of a part
// before the part is deleted); the build comes with the timeline. One
// program-wide instance, interface thread only, except the two static
// operations the output targets call while they play: they read no
// builder state, so any thread may call them.

#include "qoPtrList.h"

class qocPart;
class qocPerfEventControl;

class qocPerfBuilder {
public:
  qocPerfBuilder();
  qocPerfBuilder(const qocPerfBuilder&) = delete;
  qocPerfBuilder& operator=(const qocPerfBuilder&) = delete;
  virtual ~qocPerfBuilder();

  // Drops every reference to the part; it keeps none before a timeline is
  // built. True.
  virtual bool forgetPart(const qocPart* part);

  // 2 raised to the power value / 100 of a tempo-correction event; 1.0
  // for none.
  static double tempoCorrectionFactor(const qocPerfEventControl* event);
  // Empties the list, then the part controller kinds 10..22 and 24..50 in
  // order; false when the list cannot grow.
  static bool listControllerKinds(qoPtrList<int>& list);

  // None until set.
  static qocPerfBuilder* instance();
  // The object stays the caller's; answers the one set before.
  static qocPerfBuilder* setInstance(qocPerfBuilder* builder);
  // Makes and sets a program-wide builder (replacing one made here); false
  // when it cannot be allocated.
  static bool createGlobal();
  // Deletes the builder createGlobal made.
  static bool destroyGlobal();
};
