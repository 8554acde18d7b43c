#pragma once
// A loaded scene: an ordered list of root objects.

#include <memory>
#include <string>
#include <vector>

namespace rt {

class Object;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    bool is_loaded() const { return loaded_; }

    // Takes the object as a new root; it wakes up if it is active.
    Object* add_root(std::unique_ptr<Object> object);

private:
    friend class Object;
    friend class Transform;
    friend class SceneManager;

    std::string name_;
    std::vector<std::unique_ptr<Object>> roots_;
    bool loaded_ = false;
};

}  // namespace rt
