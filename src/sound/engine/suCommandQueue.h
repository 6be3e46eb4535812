#pragma once
// The ring of interface commands (suCommand) of the workstation: one
// producer (the interface thread), one consumer (the drain).

#include "suCommand.h"
#include "suRingQueue.h"

class suCommandQueue : public suRingQueue<suCommand> {
public:
  suCommandQueue() {}
};
