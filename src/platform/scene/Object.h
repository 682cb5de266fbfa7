#pragma once
// Base of everything that lives in a scene or in the resource store: a name, an instance id
// and a life block that references use to notice the object has been destroyed.
#include <memory>
#include <string>

namespace engine {

class Object;
class GameObject;
class Transform;

// Shared by an object and every reference to it; the pointer is cleared on destruction.
struct ObjectLife {
  Object* object = nullptr;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual const char* TypeName() const { return "Object"; }

  virtual const std::string& Name() const { return _name; }
  virtual void SetName(std::string name) { _name = std::move(name); }
  int GetInstanceID() const { return _instanceId; }
  const std::shared_ptr<ObjectLife>& Life() const { return _life; }

  // Resource path this object was loaded from ("" for scene objects).
  const std::string& ResourcePath() const { return _resourcePath; }
  void SetResourcePath(std::string path) { _resourcePath = std::move(path); }

  // Deferred destruction: the object goes away at the end of the frame (or after delay
  // seconds of scaled time). Destroying a scene object destroys its children and components.
  static void Destroy(Object* object, float delay = 0.f);
  // Clones a scene object hierarchy (template or live) into the active scene.
  static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
  static GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays);
  static void DontDestroyOnLoad(Object* object);

 protected:
  std::string _name;

 private:
  int _instanceId;
  std::string _resourcePath;
  std::shared_ptr<ObjectLife> _life;
};

}  // namespace engine

// Declares the type name of a reflected class; the name is the unqualified class name.
#define ENGINE_TYPE(Type)                                       \
 public:                                                        \
  static constexpr const char* StaticTypeName = #Type;          \
  const char* TypeName() const override { return StaticTypeName; } \
                                                                \
 private:
