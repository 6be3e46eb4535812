#pragma once
// What a player needs of whoever renders it: the key-frequency object a new
// voice keeps, the host's window sets and its preset items. The workstation
// implements it; the player lives below the workstation and knows it only
// through this.

#include <cstdint>

class qoChoiceList;
class suInstFile;
class suTemperament;
class suVqsInst;

class suRenderContext {
public:
  virtual ~suRenderContext();

  // One object for instrument number 1, one for 2, one for any other
  // number; the voice asks it for the frequency of its key. Never null.
  virtual const suTemperament* keyFrequencies(int32_t instrumentNumber) = 0;
  // The ambience window set opens its window for the player. True.
  virtual bool showAmbienceWindow(suVqsInst* player, const char* title);
  // The parameter window set opens window n for the player. True.
  virtual bool showParamWindow(suVqsInst* player, int n, const char* title, bool flag);
  // The host's preset items for the instrument are added to list. True.
  virtual bool addHostItems(qoChoiceList& list, suInstFile* instrument);
  // The host applies its item n to the player. True.
  virtual bool assignHostItem(int n, suVqsInst* player);
};
