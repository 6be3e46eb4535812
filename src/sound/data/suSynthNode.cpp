/*
 * Gives a timed entry its zeroed but enabled start state, a member-wise clone and a pitch hook
 * that changes nothing.
 */
#include "suSynthNode.h"

#include <new>

suSynthNode::suSynthNode()
    : position(0), enabled(1), start(0), span(0), enabledPosition(0), enabledGap(0) {}

suSynthNode::~suSynthNode() {}

suSynthNode* suSynthNode::clone() const { return new (std::nothrow) suSynthNode(*this); }

bool suSynthNode::scalePitch(double) { return true; }
