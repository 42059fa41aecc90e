// A scene object: name, tag, active flag, ordered children, components and a rectangle.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/rect_transform.h"
#include "platform/type_info.h"

namespace tiga {

class Engine;

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject", Engine* engine = nullptr);
    ~GameObject() override;

    std::string name;
    std::string tag;
    RectTransform rect;

    Engine* engine() const { return engine_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // ---- hierarchy
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* childAt(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    // A child or a path of children by name ("ScoreTexts/TextScore"), hidden ones included;
    // "#k" names the k-th child.
    GameObject* child(std::string_view path) const;
    // A new empty child at the end of the children.
    GameObject& AddChild(std::string childName);
    // Moves this object under `newParent` (at the end), keeping its state.
    void SetParent(GameObject& newParent);

    size_t siblingIndex() const;
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void SetSiblingIndex(size_t index);

    // The path of names from the scene root, as scene files and scenarios write it.
    std::string path() const;
    bool isSceneRoot() const { return parent_ == nullptr; }
    // This object is `ancestor` or lies somewhere below it.
    bool isWithin(const GameObject& ancestor) const;
    // Marked for removal at the end of this frame (or an ancestor is).
    bool removing() const;

    // ---- components
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component& AddComponent(const TypeInfo& type);
    template <class T>
    T& AddComponent() {
        return static_cast<T&>(AddComponent(TypeRegistry::global().ensure<T>()));
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    Component* GetComponent(std::string_view typeName) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect(out, includeInactive);
        return out;
    }
    // The first one among this object and its shown descendants, in hierarchy order; nothing is gathered.
    template <class T>
    T* GetComponentInChildren() const {
        return activeInHierarchy() ? firstShown<T>() : nullptr;
    }

    // Calls the operation on every component that has one of that name; false when none has.
    bool SendMessage(std::string_view operation, const Arg& arg = {});

    // ---- position on the canvas
    // The rectangle of the parent that this object's anchors refer to (the canvas for root objects).
    Rect parentRect() const;
    // The rectangle in the parent's space, before own scale and rotation.
    Rect localRect() const { return rect.placeIn(parentRect()); }
    Vec2 size() const;
    void SetSize(int axis, float value) { rect.setSize(axis, value, parentRect()); }
    // The pivot relative to the parent's pivot.
    Vec3 localPosition() const;
    void SetLocalPosition(Vec3 position);
    // The pivot in canvas units, through every parent's scale and rotation.
    Vec2 worldPosition() const;
    // Moves the pivot to a canvas point, keeping anchors, size and depth.
    void SetWorldPosition(Vec2 position);
    // The rectangle's corners on the canvas; a bounding box when rotated.
    Rect worldRect() const;

private:
    friend class Engine;
    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->collect(out, includeInactive);
    }
    template <class T>
    T* firstShown() const {
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (ch->active_)
                if (T* t = ch->template firstShown<T>()) return t;
        return nullptr;
    }
    // Tells the engine when being shown or hidden in the hierarchy changed.
    void tellActivity(bool wasActive);
    std::unique_ptr<GameObject> detach();
    void attach(std::unique_ptr<GameObject> child, size_t index);
    Vec2 toWorld(Vec2 local) const;

    Engine* engine_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool removing_ = false;
    bool live_ = false;  // on a scene root: the scene is running and its objects get their moments
};

}  // namespace tiga
