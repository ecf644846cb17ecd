#pragma once
// The live scene graph: creation, templates and copies, lookups, deferred destruction, and
// the build list of scenes with immediate and background loading.
#include <array>
#include <functional>
#include <map>
#include <unordered_map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "object.h"

namespace pf {

// Named layers for objects (physics masks and the UI test use them).
class Layers {
 public:
  static constexpr int kDefault = 0;
  static constexpr int kUI = 5;
  // Index of a layer name, registering new names in free slots; -1 when all 32 are taken.
  static int nameToLayer(const std::string& name);
  static const std::string& layerToName(int layer);
  static uint32_t mask(std::initializer_list<const char*> names);
};

struct SceneDef {
  std::string name;
  // "folder/Name.scene": the file name part is what a name lookup by path compares.
  std::string path;
  // Builds the scene's objects; runs with awake calls held back until it returns.
  std::function<void(World&)> build;
};

// A background scene load. Polled: progress goes from 0 to 1, isDone turns true once the new
// scene is active. A load overtaken by a later one is done when that one is.
class AsyncLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  const std::string& sceneName() const { return name_; }
  bool superseded() const { return superseded_; }

 private:
  friend class World;
  std::string name_;
  float progress_ = 0;
  bool done_ = false;
  bool superseded_ = false;
  int framesLeft_ = 0;
};

class World {
 public:
  World();
  ~World();

  // ---- objects ----
  Object* create(const std::string& name, Transform* parent = nullptr);
  // A template root: kept out of the scene (no life cycle calls) and copied with instantiate.
  // It lives as long as the scene that made it, or for good when `persistent`.
  Object* createTemplate(const std::string& name, bool persistent = false);
  Object* instantiate(const Object& original, Transform* parent = nullptr, bool worldPositionStays = false);
  Object* instantiate(const Object& original, Vec3 position, const Quat& rotation, Transform* parent = nullptr);
  template <class T> T* instantiate(const T& component, Vec3 position, const Quat& rotation, Transform* parent = nullptr) {
    return componentOnCopy(component, instantiate(component.object(), position, rotation, parent));
  }
  template <class T> T* instantiate(const T& component, Transform* parent = nullptr, bool worldPositionStays = false) {
    return componentOnCopy(component, instantiate(component.object(), parent, worldPositionStays));
  }

  // Deferred to the end of the frame (or after `delay` seconds); children go too.
  void destroy(Object* o, float delay = 0);
  void destroy(Component* c, float delay = 0);
  void dontDestroyOnLoad(Object* o);

  // ---- lookups (scene objects only, not templates) ----
  // Active object by name, or by path "Parent/Child".
  Object* find(const std::string& nameOrPath) const;
  Object* findWithTag(const std::string& tag) const;
  std::vector<Object*> findAllWithTag(const std::string& tag) const;
  template <class T> T* findObjectOfType(bool includeInactive = false) const {
    for (Object* o : objectsInOrder())
      if ((includeInactive || o->activeInHierarchy()))
        if (T* t = o->get<T>()) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Object* o : objectsInOrder())
      if (includeInactive || o->activeInHierarchy())
        for (T* t : o->getAll<T>()) out.push_back(t);
    return out;
  }
  std::vector<Object*> roots() const;
  // Live scene objects in creation order (templates and destroyed ones excluded).
  std::vector<Object*> objectsInOrder() const;
  size_t objectCount() const { return objects_.size(); }

  // ---- scenes ----
  void addToBuild(SceneDef def);
  int sceneCountInBuild() const { return static_cast<int>(build_.size()); }
  std::string scenePathByBuildIndex(int i) const;
  // Scenes reachable by name but not in the build list (content bundles).
  void addExtraScene(SceneDef def);
  void removeExtraScene(const std::string& name);
  // Case-insensitive lookup in the build list, then the extra scenes.
  const SceneDef* findScene(const std::string& name) const;
  // Applied at the end of the frame. False (and an error line) when the name is unknown.
  bool loadScene(const std::string& name);
  // Null (and an error line) when the name is unknown.
  std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
  const std::string& activeSceneName() const { return activeScene_; }
  // Frames a background load takes before its scene switches in.
  void setBackgroundLoadFrames(int n) { asyncFrames_ = n < 1 ? 1 : n; }
  // Builds a scene at once (used at boot and by tests).
  void loadSceneNow(const std::string& name);

  // ---- frame machinery (called by the engine) ----
  void runPendingStarts();
  void forEachFrameComponent(void (Component::*fn)());
  void broadcast(const std::function<void(Component&)>& fn);
  void endOfFrame();  // destroys, timed destroys, scene switch
  // Delayed calls due this frame.
  void runInvokes(double now);
  bool building() const { return building_ > 0; }
  // Destroys every object and template (engine shutdown).
  void destroyAll();

  // Called by the engine just before a scene is torn down and after a new one is built.
  std::function<void(const std::string&)> onSceneUnloading;
  std::function<void(const std::string&)> onSceneLoaded;

  // Callback guard: runs fn, logging anything it throws with `what` for context.
  static void guarded(const char* what, Component* c, const std::function<void()>& fn);

 private:
  friend class Object;
  friend class Component;
  friend class Transform;

  struct Invoke {
    Component* owner;
    std::weak_ptr<char> token;
    std::string key;
    std::function<void()> fn;
    double due;
    double rate;  // < 0: once
    uint64_t seq;
  };
  struct TimedDestroy {
    double due;
    RefBase target;
    bool isObject;
  };

  template <class T> static T* componentOnCopy(const T& original, Object* copy) {
    auto& comps = original.object().components();
    for (size_t i = 0; i < comps.size(); ++i)
      if (comps[i].get() == &original) return static_cast<T*>(copy->components()[i].get());
    return nullptr;
  }

  void registerObject(Object* o);
  void awakeNow(Component* c);
  void onBecameActive(Object* o);
  void onBecameInactive(Object* o);
  void queueAwake(Component* c);
  // Ends a build bracket; the outermost one runs the held-back awake calls.
  void endBuilding();
  Object* cloneTree(const Object& src, Transform* parent, std::unordered_map<const Lifetime*, Lifetime*>& map);
  void destroyNow(Object* o);
  void destroyComponentNow(Component* c);
  void applySceneSwitch(const std::string& name);
  void collectGarbage();
  // The frame-call lists: a component joins those its class has calls for when attached and
  // leaves them before it is freed.
  void joinFrameLists(Component* c);
  void insertInFrameLists(Component* c);
  void leaveFrameLists();  // every destroyed component and every component of a destroyed object
  void settleFrameLists();

  std::vector<std::unique_ptr<Object>> objects_;  // creation order, scene and templates
  std::vector<Component*> pendingStart_;
  std::vector<Component*> pendingAwake_;
  std::vector<Object*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<Invoke> invokes_;
  uint64_t nextOrder_ = 1;
  uint64_t invokeSeq_ = 0;
  int building_ = 0;
  bool garbage_ = false;

  // Per frame call (fixedUpdate, update, lateUpdate): the components whose class has it, in the
  // order a frame calls them (objects in creation order, each object's components in order).
  std::array<std::vector<Component*>, 3> frameLists_;
  std::vector<Component*> frameJoiners_;  // attached while a list was walked; they join after it
  int walkingFrameList_ = 0;
  bool frameListHoles_ = false;  // entries nulled while a list was walked

  std::vector<SceneDef> build_;
  std::vector<SceneDef> extra_;
  struct Request {
    std::string name;
    bool async;
    int framesLeft;
  };
  std::string activeScene_;
  std::optional<Request> request_;
  std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
  int asyncFrames_ = 3;
};

}  // namespace pf
