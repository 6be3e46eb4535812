#pragma once
// The performance timeline builder: it turns the score into the event
// lists the playback plays and holds references into the parts while it
// does. Only its part bookkeeping exists yet: forgetPart is where it lets
// go of a part before the part is deleted. One program-wide instance.
// Interface thread only.

class qocPart;

class qocPerfBuilder {
public:
  qocPerfBuilder();
  qocPerfBuilder(const qocPerfBuilder&) = delete;
  qocPerfBuilder& operator=(const qocPerfBuilder&) = delete;
  virtual ~qocPerfBuilder();

  // Drops every reference to the part; it keeps none before a timeline is
  // built. True.
  virtual bool forgetPart(const qocPart* part);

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
