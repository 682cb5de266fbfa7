#pragma once
// An effect heard near the action only: it plays one of its sounds through the sound
// manager and, every frame, sets the volume from how far the centre of play is from the
// source, relative to half the x size of its (disabled) range collider. At the collider's
// edge and beyond it is silent; while there is no centre of play it is silent too.
#include <string>
#include <vector>

#include "audio/AudioSourceUnit.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/AnimationCurve.h"

class Sound3dSfxSource : public engine::Behaviour {
  ENGINE_TYPE(Sound3dSfxSource)

 public:
  void Reflect(engine::Visitor& v) override;

  // Plays a random one of the sounds (looping when the source loops), after letting go of
  // the one playing.
  void Play();
  // Stops the playing sound at once.
  void Stop();

  float Volume() const { return _volume; }
  // Also sets the playing unit's volume.
  void SetVolume(float value);
  AudioSourceUnit* Unit() { return OwnUnit(); }
  // Half the x size of the range collider; 0 until the first frame.
  float Size() const { return _size; }

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Routine PlayNextFrame();
  void RecalculateVolume();
  // The unit while it still plays our sound; a pooled unit may have been handed on.
  AudioSourceUnit* OwnUnit();
  void Release();

  // Authored.
  std::vector<std::string> _sounds;
  engine::AnimationCurve _volumeCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  engine::Ref<engine::Collider> _sourceCollider;
  bool _loop = false;

  // Run time.
  engine::Ref<AudioSourceUnit> _unit;
  int _unitSerial = 0;  // the unit's play serial when it started our sound
  float _volume = 0.f;
  float _size = 0.f;
};
