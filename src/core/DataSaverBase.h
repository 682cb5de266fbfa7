#pragma once
// A component service that loads its data when it is created and saves it whenever the
// application is paused (the moment a mobile app may be killed without further notice) and
// at every progress checkpoint (a result paid, a purchase, a claim).
#include "core/IDataSaver.h"
#include "core/ProgressCheckpoint.h"
#include "core/SingletonComponent.h"

template <class T>
class DataSaverBase : public SingletonComponent<T>, public IDataSaver {
 public:
  void Initialize() override {
    SingletonComponent<T>::Initialize();
    LoadData();
    ProgressCheckpoint::Instance()->Reached.Subscribe(this, [this] { SaveData(); });
  }

  void SaveData() override = 0;
  void LoadData() override = 0;

 protected:
  void OnApplicationPause(bool paused) override {
    if (paused) SaveData();
  }
};
