// Layout trees to engine objects: transforms, pictures and texts first, components in a second pass.
#include "game/layout/layout_build.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "engine/log.h"
#include "engine/world.h"

namespace game::layout {
namespace {

// Sets what the object itself carries; its name and whether it is shown are handled where it is
// created. raycastTarget is written for every node, so this must run before the component pass:
// the Button factory turns it on and would otherwise be overruled by a node without pointer input.
void applyNode(const Node& node, engine::Object& o) {
    o.localPosition = node.position;
    o.localScale = node.scale;
    o.localRotation = node.rotation;
    o.size = node.size;
    o.raycastTarget = node.pointer;
    if (node.image) {
        auto& image = o.add<engine::Image>(node.image->sprite, node.image->color);
        image.fillMethod = node.image->fillMethod;
        image.setFill(node.image->fill);
    }
    if (node.text) {
        auto& text = o.add<engine::Text>(node.text->text, node.text->size);
        text.color = node.text->color;
        text.align = node.text->align;
        text.bold = node.text->bold;
        text.shrinkToFit = node.text->fit;
        // The plain text is set first and stays in place for nodes without a key.
        if (!node.text->key.empty()) text.setLocalizationKey(node.text->key);
    }
}

// Objects of the subtree; the root was created by the caller.
void buildObjects(const Node& node, engine::Object& o, BuildStats& stats) {
    applyNode(node, o);
    ++stats.objects;
    for (const Node& childNode : node.children) {
        engine::Object& child = o.createChild(childNode.name);
        // Hidden before its own children are built, so the subtree below it is created under an
        // inactive object.
        if (!childNode.shown) child.setActive(false);
        buildObjects(childNode, child, stats);
    }
}

// Runs the factories of a node in file order, then those of its children. It needs the finished
// object tree, since a parameter such as "@Kitchen/PanMeat0" may name an object that comes later
// in the file.
void buildComponents(const Node& node, engine::Object& o, engine::Object& root, const Layout& layout,
                     const ComponentRegistry& registry, BuildStats& stats) {
    for (const ComponentSpec& spec : node.components) {
        const ComponentFactory* factory = registry.find(spec.type);
        if (!factory) {
            ++stats.skipped;
            // The audit gets an entry for every object that uses the unknown type, while the log
            // names only the first one for this registry.
            if (ReferenceAudit* audit = referenceAudit())
                audit->unknownTypes.push_back({layout.file, o.path(), spec.type, {}, {}});
            if (registry.firstMiss(spec.type))
                engine::log::warn("layout ", layout.file, ": no component type ", spec.type, " (first at ",
                                  o.path(), "); skipped");
            continue;
        }
        // A factory that throws costs only its own component: the failure is counted and logged,
        // and the remaining components and children are still built. Whatever the factory had
        // already added to the object stays there.
        try {
            (*factory)(o, Params(spec.params, root, layout.file, o, spec.type));
            ++stats.components;
        } catch (const std::exception& e) {
            ++stats.failed;
            engine::log::error("layout ", layout.file, ": component ", spec.type, " on ", o.path(),
                               " failed: ", e.what());
        } catch (...) {
            ++stats.failed;
            engine::log::error("layout ", layout.file, ": component ", spec.type, " on ", o.path(),
                               " failed");
        }
    }
    // Pairs nodes and objects by position, relying on the order in which buildObjects created the
    // children. A factory that removes or reorders children of its object would send the later
    // components to the wrong ones; a missing child is skipped with its whole subtree.
    for (std::size_t i = 0; i < node.children.size(); ++i)
        if (engine::Object* child = o.child(i))
            buildComponents(node.children[i], *child, root, layout, registry, stats);
}

}  // namespace

BuildStats buildLayout(const Layout& layout, engine::Object& parent, const ComponentRegistry& registry) {
    BuildStats stats;
    engine::World& world = parent.world();
    // The callback fills the local stats by reference, so it has to run before instantiate
    // returns. root is assigned only from the result, so factories cannot read it from stats.
    stats.root = &world.instantiate(
        layout.root.name, &parent,
        [&](engine::Object& root) {
            // All objects first, then all components, so that references resolve in either
            // direction.
            buildObjects(layout.root, root, stats);
            buildComponents(layout.root, root, root, layout, registry, stats);
        },
        layout.root.shown);
    return stats;
}

BuildStats buildLayoutFile(const LayoutLoader& loader, std::string_view name, engine::Object& parent,
                           const ComponentRegistry& registry) {
    LoadResult loaded = loader.load(name);
    if (!loaded.ok()) {
        engine::log::error("layout ", loaded.error->describe(), "; nothing built");
        // Gives default stats, with every count as it starts out. The parent is untouched, because
        // loading finishes before anything is created.
        return {};
    }
    return buildLayout(*loaded.layout, parent, registry);
}

namespace {

// Read on the first build and kept; a failed read is tried again on the next load.
engine::SceneBuilder cachedScene(std::function<LoadResult()> read, const ComponentRegistry& registry) {
    // Held through a shared pointer so that copies of the returned builder use one cached layout
    // instead of each reading it again.
    auto cache = std::make_shared<std::optional<Layout>>();
    // The registry is kept by reference and must outlive the builder. Its factories are looked up
    // at each build, so types registered after this call are still found.
    return [read = std::move(read), &registry, cache](engine::Object& root) {
        if (!*cache) {
            LoadResult loaded = read();
            if (!loaded.ok()) {
                engine::log::error("layout ", loaded.error->describe(), "; nothing built");
                return;
            }
            *cache = std::move(loaded.layout);
        }
        // Each run builds fresh objects from the kept tree; once a read has succeeded, later
        // changes to the file are not picked up by this builder.
        buildLayout(**cache, root, registry);
    };
}

}  // namespace

engine::SceneBuilder layoutScene(std::string name, const ComponentRegistry& registry, LayoutLoader loader) {
    // The lambda owns the name and the loader, since it runs after this function has returned.
    return cachedScene([name = std::move(name), loader = std::move(loader)] { return loader.load(name); },
                       registry);
}

engine::SceneBuilder layoutSceneFromText(std::string name, std::string text,
                                         const ComponentRegistry& registry, LayoutLoader loader) {
    // The text is owned too, so the caller's string need not survive. Trying again after a failure
    // parses the same text, and can only turn out differently if an included file has changed.
    return cachedScene([name = std::move(name), text = std::move(text),
                        loader = std::move(loader)] { return loader.parse(name, text); },
                       registry);
}

}  // namespace game::layout
