/*
 * Answers a reaction request by spawning a random template of that type under the emitter and
 * scheduling its removal. A type without templates, or an empty template reference, shows nothing.
 */
#include "game/core/ReactionSystem.h"

#include "engine/content/Instantiate.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"

void ReactionSystem::Subscribe(bool on) {
    ReactionComponent::PlayReaction.Remove(this, &ReactionSystem::CreateReaction);
    if (on) ReactionComponent::PlayReaction.Add(this, &ReactionSystem::CreateReaction);
}

void ReactionSystem::CreateReaction(ReactionType type, ReactionComponent* emitter) {
    if (!Engine::IsAlive(emitter)) return;
    const auto& table = emitter->GetReactionsTable();
    auto entry = table.find(type);
    if (entry == table.end() || entry->second.empty()) return;
    const auto& templates = entry->second;
    const Engine::GameObject* chosen = templates[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(templates.size())))].Get();
    if (!chosen) return;
    Engine::GameObject& reaction = Engine::Instantiate(*chosen, &emitter->transform());
    // The copy starts on its template's layer, so it is moved to the emitter's to be drawn and
    // filtered alike.
    reaction.SetLayer(emitter->gameObject().layer());
    Engine::Destroy(reaction, kLifetime);
}
