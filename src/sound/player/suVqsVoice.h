#pragma once
// A sounding voice of a built-in instrument player. The player's three voice
// lists own their voices and delete them through this base; the voices of
// the instruments derive from it.
class suVqsVoice {
public:
  virtual ~suVqsVoice();
};
