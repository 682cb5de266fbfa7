#pragma once
// A service that keeps its data in the save store.
class IDataSaver {
 public:
  virtual ~IDataSaver() = default;
  virtual void SaveData() = 0;
  virtual void LoadData() = 0;
};
