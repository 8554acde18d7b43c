/*
 * Finds template files under a folder and its subfolders, builds an object tree the first time a
 * name is asked for, and hands out that same tree from then on. Trees made by code go into the
 * same store, which is searched before the files. Returned pointers stay owned by the library.
 */
#include "platform/scene/TemplateLibrary.h"

#include <algorithm>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/scene/ContentBuilder.h"
#include "platform/scene/Object.h"
#include "platform/reflect/Json.h"

namespace rt {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kTemplateSuffix = ".template.json";
}

TemplateLibrary::TemplateLibrary(Engine& engine, fs::path templates_dir) : engine_(engine) {
    std::error_code ec;
    if (!fs::is_directory(templates_dir, ec)) return;
    // The key is the bare file name, so of two files with the same name in different subfolders,
    // the one visited last wins.
    for (auto it = fs::recursive_directory_iterator(templates_dir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::string file = it->path().filename().string();
        if (!it->is_regular_file(ec) || !file.ends_with(kTemplateSuffix)) continue;
        files_[file.substr(0, file.size() - kTemplateSuffix.size())] = it->path();
    }
}

TemplateLibrary::~TemplateLibrary() = default;

std::vector<std::string> TemplateLibrary::catalogue() const {
    std::vector<std::string> names;
    for (const auto& [name, path] : files_) names.push_back(name);
    return names;
}

Object* TemplateLibrary::add(std::unique_ptr<Object> root) {
    std::string name = root->name();
    auto& slot = loaded_[name];
    // Destroys an earlier tree of the same name, so pointers to that one end here.
    slot = std::move(root);
    return slot.get();
}

Object* TemplateLibrary::get(std::string_view name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second.get();
    auto file = files_.find(name);
    if (file == files_.end()) {
        log_error("[Templates] no object template named '" + std::string(name) + "'");
        return nullptr;
    }
    // Holds the names being built, outermost first. If building A asks for B and B asks for A, the
    // list is A, B and the lookup stops here; the store cannot end that recursion, as a tree
    // enters it only once built.
    if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) {
        log_error("[Templates] template '" + std::string(name) + "' contains itself");
        return nullptr;
    }
    auto text = read_text_file(file->second);
    Json doc = text ? parse_json(*text) : Json();
    if (!doc.is_object()) {
        log_error("[Templates] template '" + std::string(name) + "' is unreadable");
        return nullptr;
    }
    loading_.emplace_back(name);
    ContentBuilder builder(engine_, "Templates/" + std::string(name));
    auto root = builder.build(doc);
    builder.finish();
    loading_.pop_back();
    if (!root) return nullptr;
    // "Object" is the constructor's default name, so a tree left unnamed takes the template's
    // name.
    if (root->name() == "Object") root->set_name(std::string(name));
    auto& slot = loaded_[std::string(name)];
    slot = std::move(root);
    return slot.get();
}

}  // namespace rt
