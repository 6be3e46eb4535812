/*
 * Passes each call on to the voices of one group and keeps finished in step with the list.
 * setLayers fills the group, renderA or renderB runs the voices and then drops those that have
 * ended, and release empties it at once.
 */
#include "suLayerGroup.h"

#include "suBlockVoice.h"
#include "suDropFinished.h"

suLayerGroup::suLayerGroup() : finished(1) {}

suLayerGroup::~suLayerGroup() {}

bool suLayerGroup::setLayers(const List& list) {
  layers = list;
  finished = layers.empty() ? 1 : 0;
  return true;
}

bool suLayerGroup::release() {
  layers.clear();
  finished = 1;
  return true;
}

bool suLayerGroup::restart() {
  for (suBlockVoice* layer : layers) layer->markRelease();
  return true;
}

bool suLayerGroup::seek(int32_t samples) {
  for (suBlockVoice* layer : layers) layer->setReleaseLength(samples);
  return true;
}

// Called after the render loop, never inside it, because dropping reorders the list. It only ever
// raises finished; setLayers alone can bring it back to 0.
bool suLayerGroup::dropFinished() {
  if (suDropFinished(layers)) finished = 1;
  return true;
}

bool suLayerGroup::renderA(double* block, int count) {
  for (suBlockVoice* layer : layers) layer->render(block, count);
  return dropFinished();
}

bool suLayerGroup::renderB(double* block, int count) {
  for (suBlockVoice* layer : layers) layer->renderRelease(block, count);
  return dropFinished();
}

bool suLayerGroup::applyA(int32_t id, double value) {
  for (suBlockVoice* layer : layers) layer->setParameter(id, value);
  return true;
}

bool suLayerGroup::applyB(double value) {
  for (suBlockVoice* layer : layers) layer->setBend(value);
  return true;
}

bool suLayerGroup::applyC(double value) {
  for (suBlockVoice* layer : layers) layer->setVolume(value);
  return true;
}
