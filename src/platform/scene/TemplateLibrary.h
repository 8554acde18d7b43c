#pragma once
// Object templates: object trees authored as files, kept out of every scene (never on_created)
// and copied with Engine::instantiate.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Engine;
class Object;

class TemplateLibrary {
public:
    TemplateLibrary(Engine& engine, std::filesystem::path templates_dir);
    ~TemplateLibrary();

    // Loads the template on first use; nullptr (and a logged error) for an unknown name.
    Object* get(std::string_view name);
    std::vector<std::string> catalogue() const;
    // Registers a template made by code (tests, generated content).
    Object* add(std::unique_ptr<Object> root);

private:
    Engine& engine_;
    std::map<std::string, std::filesystem::path, std::less<>> files_;
    std::map<std::string, std::unique_ptr<Object>, std::less<>> loaded_;
    std::vector<std::string> loading_;
};

}  // namespace rt
