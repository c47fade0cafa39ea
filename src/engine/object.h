// Screen objects: a tree of named objects with a 2D transform, a shown flag and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/arena.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {

class Component;
class World;

class Object {
  public:
    Object(World& world, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    // Made in the world's arena (createChild); a plain new takes a heap block that frees the same way.
    static void* operator new(std::size_t size) { return Arena::allocate(nullptr, size); }
    static void operator delete(void* block, std::size_t size) noexcept { Arena::release(block, size); }

    [[nodiscard]] World& world() const noexcept { return *world_; }
    [[nodiscard]] const std::string& name() const noexcept { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] std::string path() const;
    [[nodiscard]] const std::shared_ptr<LifeToken>& lifeToken() const noexcept { return life_; }

    // Hierarchy. Sibling order is draw order: later children are in front.
    [[nodiscard]] Object* parent() const noexcept { return parent_; }
    [[nodiscard]] std::size_t childCount() const noexcept { return children_.size(); }
    [[nodiscard]] Object* child(std::size_t index) const noexcept;
    [[nodiscard]] Object* firstChild() const noexcept { return child(0); }
    [[nodiscard]] Object* findChild(std::string_view name) const noexcept;
    // "A/B/C" below this object.
    [[nodiscard]] Object* find(std::string_view path) const noexcept;
    // First descendant of that name, depth first.
    [[nodiscard]] Object* findDescendant(std::string_view name) const noexcept;
    [[nodiscard]] bool isDescendantOf(const Object& other) const noexcept;
    [[nodiscard]] int siblingIndex() const noexcept;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    void setAsFirstSibling() { setSiblingIndex(0); }

    // Creates a child; during play its callbacks run at once.
    Object& createChild(std::string name);
    // keepWorld: keep the world placement, otherwise keep the local values.
    void setParent(Object* newParent, bool keepWorld = true);
    // Room for `more` children beyond those it has, so copies put under it in play take no heap.
    void reserveChildren(std::size_t more) { children_.reserve(children_.size() + more); }

    // Transform: position of the pivot (centre), scale, rotation about z in degrees.
    Vec3 localPosition;
    Vec3 localScale = Vec3::one();
    float localRotation = 0;
    // Size of the object's rectangle in scene units before scale.
    Vec2 size;

    [[nodiscard]] Vec3 position() const;
    void setPosition(Vec3 world);
    [[nodiscard]] float rotation() const;
    void setRotation(float worldDegrees);
    [[nodiscard]] Vec3 lossyScale() const;
    [[nodiscard]] Vec2 localToWorld(Vec2 local) const;
    [[nodiscard]] Vec2 worldToLocal(Vec2 world) const;
    [[nodiscard]] bool containsWorldPoint(Vec2 world) const;

    // Shown state.
    [[nodiscard]] bool activeSelf() const noexcept { return active_; }
    [[nodiscard]] bool activeInHierarchy() const noexcept;
    void setActive(bool active);

    // Pointer input reaches objects that take it.
    bool raycastTarget = false;

  private:
    // Beside the transform: the hit test, the scroll cull and the frame-list walk read them with it, so a
    // long list costs one cache line per object.
    bool active_ = true;
    bool culled_ = false;

  public:
    // Outside every view (a scroll view marks content it does not show): not drawn, not hit by the
    // pointer and no frame updates, with its subtree. It stays shown: no hide or show handlers run, and
    // its delayed calls and routines go on.
    [[nodiscard]] bool culled() const noexcept { return culled_; }
    void setCulled(bool culled) noexcept {
        if (culled_ != culled) cullChanged(culled);
    }

    // Components.
    template <class T, class... Args>
    T& add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = makeInArena<T>(arena(), std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <class T>
    [[nodiscard]] T* get() const noexcept {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // On this object or its nearest ancestor.
    template <class T>
    [[nodiscard]] T* getInParent() const noexcept {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] T* getInChildren(bool includeHidden = false) const noexcept {
        if (!includeHidden && !activeInHierarchy()) return nullptr;
        if (auto* t = get<T>()) return t;
        for (const auto& c : children_)
            if (auto* t = c->getInChildren<T>(includeHidden)) return t;
        return nullptr;
    }
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeHidden = false) const {
        if (!includeHidden && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& c : children_) c->collectInChildren(out, includeHidden);
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const noexcept {
        return components_;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Object>>& children() const noexcept { return children_; }

    // Visits the children while callbacks may move them: a child that leaves or moves during its visit
    // does not make the walk skip or repeat a sibling.
    template <class F>
    void forEachChild(F&& visit) {
        const Object* movedOn = nullptr;  // visited, then moved further on: not visited again there
        for (std::size_t i = 0; i < children_.size(); ++i) {
            Object* c = children_[i].get();
            if (c == movedOn) {
                movedOn = nullptr;
                continue;
            }
            visit(*c);
            if (i < children_.size() && children_[i].get() == c) continue;
            std::size_t at = children_.size();
            for (std::size_t j = 0; j < children_.size(); ++j)
                if (children_[j].get() == c) at = j;
            // Moved in front: the siblings after it kept their places.
            if (at < i) continue;
            // Gone or moved further on (a popup raising itself): the next sibling slid into this index
            // (unsigned wrap makes 0 - 1 + 1 == 0).
            if (at < children_.size()) movedOn = c;
            --i;
        }
    }

    // Grows whenever a child is added, removed or moved among its siblings anywhere below this object, so
    // a holder of a long list can tell cheaply that an index of its children is out of date.
    [[nodiscard]] std::uint32_t treeChanges() const noexcept { return treeChanges_; }

    // Destroyed with its children at the end of the frame.
    void destroy();
    [[nodiscard]] bool destroying() const noexcept { return destroyPending_; }

    // Pool bookkeeping (set by the pool only).
    int poolTemplate = -1;
    bool pooledParked = false;

  private:
    friend class World;
    void attach(std::unique_ptr<Component> component);
    void refreshShownTree();
    void detachChild(Object& child, std::unique_ptr<Object>& out);
    void cullChanged(bool culled) noexcept;
    void treeChanged() noexcept;
    [[nodiscard]] Arena* arena() const noexcept;

    World* world_;
    std::string name_;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> life_ = makeLifeToken();
    bool destroyPending_ = false;
    std::uint32_t treeChanges_ = 0;
    // Where it last stood among its siblings; checked before it is trusted.
    mutable std::uint32_t siblingHint_ = 0;
};

// Shows or hides an object that may be absent; an empty reference is skipped.
inline void setShown(const Ref<Object>& o, bool on) {
    if (Object* p = o.get()) p->setActive(on);
}

}  // namespace engine
