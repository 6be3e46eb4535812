/*
 * Builds the state and close commands; a close starts unmarked, so closing() gives null until
 * markLetGo.
 */
#include "suCommandWs.h"

suCommandLoadState::suCommandLoadState(const suWsState::renderPart& part)
    : suCommand(kindLoadState), m_part(part) {}

suCommandCloseInstrument::suCommandCloseInstrument(suInstFile* instrument)
    : suCommand(kindCloseInstrument, instrument), m_instrument(instrument), m_letGo(false) {}
