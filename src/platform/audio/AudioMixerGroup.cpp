/*
 * Lists a group's fields under the keys used in content.
 */
#include "platform/audio/AudioMixerGroup.h"

namespace engine {

void AudioMixerGroup::Reflect(Visitor& v) {
  v("name", name);
  v("parent", parent);
  v("volume", volume);
  v("exposedAs", exposedAs);
}

}  // namespace engine
