// Scene objects: hierarchy, lookups, components and their place on the canvas.
#include "platform/game_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine.h"

namespace tiga {

// Keeps a tree in which each object owns its children and components and points back to its
// parent. Switching an object or moving it to another parent compares its effective activity
// before and after, and the engine hears of it only when that differs. Places on the canvas are
// not stored but worked out on demand, from the object's own rect up through its ancestors.
GameObject::GameObject(std::string n, Engine* engine) : name(std::move(n)), engine_(engine) {}

GameObject::~GameObject() {
    // Children go first, so that a component never outlives the objects below it by surprise.
    children_.clear();
    components_.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->active_) return false;
        // Only the topmost object's live_ counts: under a root that is not live, nothing is
        // active, whatever the flags below it say.
        if (!o->parent_) return o->live_;
    }
    return false;
}

void GameObject::SetActive(bool active) {
    if (active == active_) return;
    // Taken before the flag changes, for tellActivity to compare. Under a hidden parent both
    // answers are false, so the engine is not called.
    bool was = activeInHierarchy();
    active_ = active;
    tellActivity(was);
}

void GameObject::tellActivity(bool wasActive) {
    bool now = activeInHierarchy();
    if (!engine_ || wasActive == now) return;
    if (now)
        engine_->activated(*this);
    else
        engine_->deactivated(*this);
}

// Walks one step per '/', taking the first child that matches. An empty path gives this object,
// and a step that matches nothing ends the walk with null.
GameObject* GameObject::child(std::string_view path) const {
    const GameObject* at = this;
    while (at && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const GameObject* next = nullptr;
        size_t index = 0;
        // A '#' step that parses as a number picks by index; any other, such as "#x", is looked up
        // as a plain name.
        if (step.size() > 1 && step[0] == '#' && parseIndex(step.substr(1), index)) {
            next = at->childAt(index);
        } else {
            for (auto& c : at->children_)
                if (c->name == step) {
                    next = c.get();
                    break;
                }
        }
        at = next;
    }
    return const_cast<GameObject*>(at);
}

GameObject& GameObject::AddChild(std::string childName) {
    auto obj = std::make_unique<GameObject>(std::move(childName), engine_);
    GameObject& ref = *obj;
    // Attached before the engine is told, since activity depends on the chain of parents.
    attach(std::move(obj), children_.size());
    if (engine_ && ref.activeInHierarchy()) engine_->activated(ref);
    return ref;
}

// Needs a parent. Ownership passes to the caller, who must attach the object again or it is
// destroyed; the engine is not told.
std::unique_ptr<GameObject> GameObject::detach() {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    // Moved out before the erase, which would otherwise destroy this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void GameObject::attach(std::unique_ptr<GameObject> child, size_t index) {
    child->parent_ = this;
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

void GameObject::SetParent(GameObject& newParent) {
    // An object without a parent stays where it is: no parent's list owns it, so there is nothing
    // to detach it from.
    if (&newParent == parent_ || !parent_) return;
    for (const GameObject* p = &newParent; p; p = p->parent_)
        if (p == this) return;  // an object cannot go below itself
    bool was = activeInHierarchy();
    // The rect is not adjusted, so the object keeps its offsets and may land elsewhere on the
    // canvas.
    newParent.attach(detach(), newParent.children_.size());
    tellActivity(was);
}

size_t GameObject::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<size_t>(std::find_if(s.begin(), s.end(), [this](auto& c) { return c.get() == this; }) - s.begin());
}

void GameObject::SetAsLastSibling() {
    // Of three siblings the index is 2; once this one is detached two remain, so 2 is the end.
    if (parent_) SetSiblingIndex(parent_->children_.size() - 1);
}

// The index counts the siblings left after this one is taken out: in A, B, C, moving A to 1 gives
// B, A, C.
void GameObject::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    GameObject* p = parent_;
    auto self = detach();
    p->attach(std::move(self), index);
}

// The root's name is left out: its child gives "Canvas", and a child of that "Canvas/Bar".
std::string GameObject::path() const {
    if (!parent_) return "";
    std::string up = parent_->path();
    return up.empty() ? name : up + "/" + name;
}

bool GameObject::isWithin(const GameObject& ancestor) const {
    for (const GameObject* o = this; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// An object counts as being removed as soon as any ancestor is marked.
bool GameObject::removing() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o->removing_) return true;
    return false;
}

Component& GameObject::AddComponent(const TypeInfo& type) {
    auto c = type.create();
    // Owner and type are set before the engine hears of the component, so whatever it runs then
    // can use both. The type is kept by address and must outlive the component.
    c->owner_ = this;
    c->type_ = &type;
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (engine_) engine_->componentAdded(ref);
    return ref;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    for (auto& c : components_)
        if (c->type().name == typeName) return c.get();
    return nullptr;
}

bool GameObject::SendMessage(std::string_view operation, const Arg& arg) {
    bool any = false;
    // A handler may add components; go by index over the ones there now.
    size_t n = components_.size();
    // Call stands to the left of `any`, so every component gets the message even after one has
    // handled it. The size is checked again in case a handler removes components.
    for (size_t i = 0; i < n && i < components_.size(); ++i) any = components_[i]->Call(operation, arg) || any;
    return any;
}

Rect GameObject::parentRect() const {
    // Direct children of the root, and the root itself, are laid out against the whole canvas.
    if (!parent_ || !parent_->parent_) {
        Vec2 canvas = engine_ ? engine_->config().canvasSize : kCanvasSize;
        return {{0, 0}, canvas};
    }
    Rect r = parent_->localRect();
    // The parent's own space has its pivot at the origin.
    Vec2 pivot = r.min + Vec2{r.width(), r.height()} * parent_->rect.pivot;
    // A 100 by 50 parent with its pivot at (0.5, 0.5) gives (-50, -25) to (50, 25), wherever it
    // stands.
    return {r.min - pivot, r.max - pivot};
}

Vec2 GameObject::size() const {
    Rect r = localRect();
    return {r.width(), r.height()};
}

Vec3 GameObject::localPosition() const {
    Rect r = localRect();
    Vec2 p = r.min + Vec2{r.width(), r.height()} * rect.pivot;
    return {p.x, p.y, rect.localZ};
}

void GameObject::SetLocalPosition(Vec3 position) {
    Vec3 now = localPosition();
    // Only the difference is added, leaving the anchors alone: from x = 30 to x = 50 adds 20.
    rect.anchoredPosition = rect.anchoredPosition + Vec2{position.x - now.x, position.y - now.y};
    rect.localZ = position.z;
}

// For example, (10, 0) with scale 2, a rotation of 90 degrees and the pivot at (100, 50) becomes
// (20, 0), then (0, 20), then (100, 70) in the parent.
Vec2 GameObject::toWorld(Vec2 local) const {
    // Own scale and rotation about the pivot, then the place of the pivot in the parent.
    float rad = rect.rotation * std::numbers::pi_v<float> / 180.0f;
    Vec2 scaled{local.x * rect.localScale.x, local.y * rect.localScale.y};
    Vec2 turned{scaled.x * std::cos(rad) - scaled.y * std::sin(rad), scaled.x * std::sin(rad) + scaled.y * std::cos(rad)};
    Vec3 lp = localPosition();
    Vec2 inParent = turned + Vec2{lp.x, lp.y};
    // Stops below the root, whose own scale, rotation and place are never applied.
    if (!parent_ || !parent_->parent_) return inParent;
    return parent_->toWorld(inParent);
}

Vec2 GameObject::worldPosition() const { return toWorld({0, 0}); }

void GameObject::SetWorldPosition(Vec2 position) {
    Vec2 local = position;
    if (parent_ && parent_->parent_) {
        // The parent's placing on the canvas is affine: undo it with its two axes and its origin.
        Vec2 origin = parent_->toWorld({0, 0});
        Vec2 ex = parent_->toWorld({1, 0}) - origin, ey = parent_->toWorld({0, 1}) - origin;
        float det = ex.x * ey.y - ex.y * ey.x;
        if (det == 0) return;  // a parent scaled to nothing: every place is the same point
        Vec2 d = position - origin;
        // Solves d = x * ex + y * ey. With ex = (2, 0), ey = (0, 2) and d = (10, 10), det is 4 and
        // the local place is (5, 5).
        local = {(d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det};
    }
    SetLocalPosition({local.x, local.y, rect.localZ});
}

Rect GameObject::worldRect() const {
    Rect r = localRect();
    Vec3 lp = localPosition();
    Vec2 pivot{lp.x, lp.y};
    // Corners are measured from the pivot, as toWorld expects. All four are needed, because under
    // rotation any of them may be the outermost.
    Vec2 corners[4] = {r.min - pivot, Vec2{r.max.x, r.min.y} - pivot, r.max - pivot, Vec2{r.min.x, r.max.y} - pivot};
    // Starts inside out, so that the first corner sets both ends. The result is an upright box: a
    // 100 by 100 square turned by 45 degrees gives about 141 by 141.
    Rect out{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (Vec2 c : corners) {
        Vec2 w = toWorld(c);
        out.min = {std::min(out.min.x, w.x), std::min(out.min.y, w.y)};
        out.max = {std::max(out.max.x, w.x), std::max(out.max.y, w.y)};
    }
    return out;
}

}  // namespace tiga
