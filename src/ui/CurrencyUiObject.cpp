/*
 * Remembers the moves running on a pooled icon, so that its flight can be cut short.
 */
#include "ui/CurrencyUiObject.h"

#include "utils/PoolManager.h"

void CurrencyUiObject::Track(const engine::Tween& tween) {
  std::erase_if(_currentTweeners, [](const engine::Tween& t) { return !t.IsActive(); });
  _currentTweeners.push_back(tween);
}

void CurrencyUiObject::StopTweener() {
  // The list is emptied before any kill, so a callback that tracks a tween cannot disturb this
  // loop.
  std::vector<engine::Tween> tweens = std::move(_currentTweeners);
  _currentTweeners.clear();
  for (const engine::Tween& t : tweens)
    if (t.IsActive()) t.Kill();
}

void CurrencyUiObject::DestroyObject() {
  StopTweener();
  OnCurrencyObjectDestroyed.Invoke();
  // The pooled object flies again later, and this flight's listeners must not hear that arrival.
  OnCurrencyObjectDestroyed.Clear();
  if (engine::GameObject* go = gameObject()) PoolManager::Instance()->ReturnToPool(go);
}
