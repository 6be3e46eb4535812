#pragma once
// The drawn-control dialogs of the sound windows (type choice, sound-data
// creation, instrument information, track settings): the content is the
// colour set's sound background with the dialog's controls over it.

#include "qoWinDialogStd.h"

class qoDraw;

class suGuiwSoundDialog : public qoWinDialogStd {
public:
  bool drawContent(qoDraw& draw) override;
};
