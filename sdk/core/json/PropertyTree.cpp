/*
 * Stores leaves and sub-trees in two keyed containers and follows separator-joined paths through
 * them one name at a time. The Add methods refuse a name that either container already holds, and
 * Merge removes the old entry before it changes a name from one kind to the other. Update works in
 * two phases: Merge changes the data and collects the events, which are raised only afterwards, so
 * handlers see the finished tree. Exceptions::Throw may return after logging, so code behind it
 * must still leave the tree unchanged.
 */
#include "sdk/core/json/PropertyTree.h"

#include "sdk/core/logging/CoreLog.h"
#include "sdk/core/locator/Exceptions.h"

namespace Velmora {

namespace {

std::string DuplicatePropertyMessage(std::string_view key) {
    return "A property with the same key '" + std::string(key) +
           "' already exists in the property tree. Consider using AddOrUpdateProperty method if you want "
           "different behaviour.";
}

std::string DuplicateTreeMessage(std::string_view key) {
    return "A property tree with the same key '" + std::string(key) +
           "' already exists in the property tree.";
}

// Head and rest of a path at its first separator; false for a plain key.
bool SplitPath(std::string_view key, std::string_view& head, std::string_view& rest) {
    // Three joined names give the first as head and the other two, still joined, as rest. Both
    // views point into the text of the key and live no longer than it does.
    size_t slash = key.find(PropertyTree::ConfigTreeSeparatorChar);
    if (slash == std::string_view::npos) return false;
    head = key.substr(0, slash);
    rest = key.substr(slash + 1);
    return true;
}

} // namespace

PropertyTree::PropertyTree() = default;
PropertyTree::~PropertyTree() = default;

PropertyTree::PropertyPtr PropertyTree::GetProperty(std::string_view key) const {
    const PropertyTree* tree = this;
    while (true) {
        // The whole remaining key is tried before it is split, so a leaf whose own name contains
        // the separator is found first.
        if (const PropertyPtr* found = tree->properties.Find(key)) return *found;
        std::string_view head, rest;
        if (!SplitPath(key, head, rest)) return nullptr;
        const TreePtr* sub = tree->propertyTrees.Find(head);
        if (!sub) return nullptr;
        tree = sub->get();
        key = rest;
    }
}

// Unlike the const overload this one fills gaps: each missing sub-tree on the path is created, and
// the last name becomes a leaf with the default value.
PropertyTree::PropertyPtr PropertyTree::GetProperty(std::string_view key, std::string_view defaultValue) {
    PropertyTree* tree = this;
    // Keeps a sub-tree alive that the throw point refused to attach (it only logged).
    TreePtr detached;
    while (true) {
        if (const PropertyPtr* found = tree->properties.Find(key)) return *found;
        std::string_view head, rest;
        if (!SplitPath(key, head, rest)) {
            auto property = std::make_shared<Property>(std::string(defaultValue));
            // If a sub-tree already has this name and the throw point only logs, the leaf is not
            // stored, but the caller still gets it with the default value.
            tree->AddProperty(std::string(key), property);
            return property;
        }
        TreePtr sub;
        if (const TreePtr* existing = tree->propertyTrees.Find(head)) {
            sub = *existing;
        } else {
            sub = std::make_shared<PropertyTree>();
            // Refused when the name belongs to a leaf. If the throw point returns, the walk goes
            // on in the unattached sub-tree, and the leaf returned cannot be reached from this
            // tree.
            tree->AddPropertyTree(std::string(head), sub);
        }
        detached = sub;
        tree = sub.get();
        key = rest;
    }
}

PropertyTree::TreePtr PropertyTree::GetPropertyTree(std::string_view key) const {
    const PropertyTree* tree = this;
    while (true) {
        if (const TreePtr* found = tree->propertyTrees.Find(key)) return *found;
        std::string_view head, rest;
        if (!SplitPath(key, head, rest)) return nullptr;
        const TreePtr* sub = tree->propertyTrees.Find(head);
        if (!sub) {
            // Only a missing step on the way is logged; a missing last name returns null quietly.
            Internal::LogWarning("Requested path " + std::string(head) +
                                 " cannot be resolved in property tree ");
            return nullptr;
        }
        tree = sub->get();
        key = rest;
    }
}

bool PropertyTree::ContainsKey(std::string_view key) const {
    return ContainsPropertyKey(key) || ContainsPropertyTreeKey(key);
}

bool PropertyTree::ContainsPropertyKey(std::string_view key) const {
    return GetProperty(key) != nullptr;
}

// Walks the path as GetPropertyTree does but without its warning, so asking for an absent path
// logs nothing.
bool PropertyTree::ContainsPropertyTreeKey(std::string_view key) const {
    const PropertyTree* tree = this;
    while (true) {
        if (tree->propertyTrees.Contains(key)) return true;
        std::string_view head, rest;
        if (!SplitPath(key, head, rest)) return false;
        const TreePtr* sub = tree->propertyTrees.Find(head);
        if (!sub) return false;
        tree = sub->get();
        key = rest;
    }
}

void PropertyTree::AddProperty(std::string key, std::string value) {
    AddProperty(std::move(key), std::make_shared<Property>(std::move(value)));
}

void PropertyTree::AddProperty(std::string key, PropertyPtr property) {
    if (!property) {
        Exceptions::Throw(ArgumentNullException("property"));
        return;
    }
    // A clash with a sub-tree goes through the throw point, which may return, while a clash with a
    // leaf below always throws.
    if (propertyTrees.Contains(key)) {
        Exceptions::Throw(ArgumentException(DuplicatePropertyMessage(key)));
        return;
    }
    if (properties.Contains(key)) throw ArgumentException(DuplicatePropertyMessage(key));
    properties.Insert(std::move(key), std::move(property));
    Changed();
}

void PropertyTree::AddOrUpdateProperty(std::string_view key, std::string value) {
    // A path may lead to a leaf in a sub-tree; Changed is then called on this tree, not on the one
    // that holds the leaf.
    if (PropertyPtr existing = GetProperty(key)) {
        existing->SetValue(std::move(value));
        Changed();
        return;
    }
    AddProperty(std::string(key), std::move(value));
}

void PropertyTree::AddPropertyTree(std::string key, TreePtr tree) {
    if (!tree) {
        Exceptions::Throw(ArgumentNullException("tree"));
        return;
    }
    if (properties.Contains(key)) {
        Exceptions::Throw(ArgumentException(DuplicateTreeMessage(key)));
        return;
    }
    if (propertyTrees.Contains(key)) throw ArgumentException(DuplicateTreeMessage(key));
    propertyTrees.Insert(std::move(key), std::move(tree));
    Changed();
}

void PropertyTree::RemoveProperty(std::string_view key) {
    properties.Erase(key);
    Changed();
}

void PropertyTree::RemovePropertyTree(std::string_view key) {
    propertyTrees.Erase(key);
    Changed();
}

// Entries the patch does not name stay as they are. With a = 1 here and a = 3 in the patch, the
// leaf is kept, its value becomes 3, and the old "1" goes into pending if Update reports a change.
void PropertyTree::Merge(const PropertyTree& patch, PendingEvents& pending) {
    const bool eventsWere = disableEvents;
    disableEvents = true;
    for (const auto& [key, patchTree] : patch.propertyTrees) {
        if (const TreePtr* mine = propertyTrees.Find(key)) {
            TreePtr sub = *mine;
            sub->Merge(*patchTree, pending);
            // Added after the recursion, so inner trees come before outer ones, and whether or not
            // anything in them changed.
            pending.trees.push_back(std::move(sub));
        } else {
            // The leaf must go first, because AddPropertyTree refuses a name that a leaf holds.
            // The sub-tree is not copied: this tree and the patch then share it.
            properties.Erase(key);
            AddPropertyTree(key, patchTree);
        }
    }
    for (const auto& [key, patchProperty] : patch.properties) {
        if (propertyTrees.Contains(key)) {
            if (patchProperty->Value() == "null") {
                RemovePropertyTree(key);
                AddProperty(key, patchProperty);
            } else {
                Internal::LogWarning(
                    "The change from PropertyTree to Property is not supported for values other "
                    "than 'null'!");
            }
        } else if (const PropertyPtr* mine = properties.Find(key)) {
            // Copied before Update overwrites the value, since the event needs the old text.
            std::string old = (*mine)->Value();
            if ((*mine)->Update(patchProperty->Value())) pending.leaves.emplace_back(*mine, std::move(old));
        } else {
            AddProperty(key, patchProperty);
        }
    }
    // Put back to the earlier value and not simply to false, so a caller that had switched events
    // off keeps them off.
    disableEvents = eventsWere;
}

void PropertyTree::Update(const PropertyTree& patch) {
    PendingEvents pending;
    Merge(patch, pending);
    // Leaves report first, then the merged sub-trees from the inside out, and this tree last.
    for (const auto& [property, old] : pending.leaves)
        property->SendUpdateEvent(old);
    for (const TreePtr& tree : pending.trees)
        tree->OnObjectChanged();
    OnObjectChanged();
}

void PropertyTree::OnObjectChanged() {
    // Raised without a look at disableEvents, so Update notifies even when that flag is set.
    ObjectChanged.Raise();
}

// Replaces the contents without raising events. The other tree must not be this one, as it is
// emptied at the end; the explicit Clear calls are there because a move alone need not leave a
// container empty.
void PropertyTree::TakeContents(PropertyTree& other) {
    properties = std::move(other.properties);
    propertyTrees = std::move(other.propertyTrees);
    HasSequentialLayout = other.HasSequentialLayout;
    other.properties.Clear();
    other.propertyTrees.Clear();
}

} // namespace Velmora
