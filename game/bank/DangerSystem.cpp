/*
 * Drives a bandit's aim from the static events of its danger zone. Entering turns the model and
 * plays an angry reaction, each physics step inside turns the whole body towards the player, and
 * leaving turns the model back. The handlers act only on a bandit that is aiming, and they ignore
 * which body touched the zone: the heading target comes from the game data.
 */
#include "game/bank/DangerSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"
#include "framework/data/GameData.h"
#include "game/bank/BanditComponent.h"
#include "game/bank/DangerComponent.h"

namespace {

// The aiming bandit owning the zone; none for a thief's part or a zone without a bandit.
BanditComponent* AimingBandit(DangerComponent* danger) {
    BanditComponent* bandit = danger ? danger->GetBandit() : nullptr;
    return bandit && bandit->IsAiming() ? bandit : nullptr;
}

bool IsWalking(const BanditComponent& bandit) {
    const Engine::Animator* animator = bandit.GetAnimator();
    return animator && animator->GetBool("IsMoving");
}

// Aiming shows on the model: the animation flag and a turn of the model under the bandit.
void TurnModel(BanditComponent& bandit, bool aiming) {
    Engine::Animator* animator = bandit.GetAnimator();
    if (!animator) return;
    animator->SetBool("IsAiming", aiming);
    Engine::Transform& model = animator->transform();
    // Ends a turn still under way, so quick entering and leaving doesn't leave two tweens pulling
    // the same model.
    Engine::Tweens::Kill(model);
    const Engine::Vector3 angles(0, aiming ? DangerSystem::kAimAngle : 0.f, 0);
    Engine::Tweens::LocalRotate(model, angles, DangerSystem::kModelTurnTime, Engine::RotateMode::Fast);
}

} // namespace

void DangerSystem::Subscribe(bool isSubbing) {
    DangerComponent::OnDangerEntered.Remove(this, &DangerSystem::AngryBandit);
    DangerComponent::OnDangerStay.Remove(this, &DangerSystem::AimBandit);
    DangerComponent::OnDangerExited.Remove(this, &DangerSystem::RelaxBandit);
    if (!isSubbing) return;
    DangerComponent::OnDangerEntered.Add(this, &DangerSystem::AngryBandit);
    DangerComponent::OnDangerStay.Add(this, &DangerSystem::AimBandit);
    DangerComponent::OnDangerExited.Add(this, &DangerSystem::RelaxBandit);
}

void DangerSystem::AngryBandit(DangerComponent* danger, Engine::Transform* other) {
    (void)other;
    BanditComponent* bandit = AimingBandit(danger);
    // A walking bandit is left alone, as its heading belongs to its movement.
    if (!bandit || IsWalking(*bandit)) return;
    TurnModel(*bandit, true);
    if (ReactionComponent* reaction = bandit->GetReaction()) reaction->Play(ReactionType::Angry);
}

void DangerSystem::AimBandit(DangerComponent* danger, Engine::Transform* other) {
    (void)other;
    BanditComponent* bandit = AimingBandit(danger);
    const Engine::Transform* target = game ? game->PlayerTransform.Get() : nullptr;
    if (!bandit || !target || IsWalking(*bandit)) return;
    Engine::Transform& body = bandit->transform();
    const Engine::Vector3 toPlayer = target->position() - body.position();
    if (toPlayer.sqrMagnitude() <= 0) return;
    // The step is limited by the physics time: at 0.02 s it is 8 * 0.02 = 0.16 radians, about 9
    // degrees. The final 0 keeps the vector's length from changing.
    const Engine::Vector3 forward =
        Engine::Vector3::RotateTowards(body.forward(), toPlayer, kTurnSpeed * Engine::Time::fixedDeltaTime(), 0);
    const Engine::Quaternion look = Engine::Quaternion::LookRotation(forward);
    // Straight above or below there is no heading to take.
    if (look.y * look.y + look.w * look.w <= 0) return;
    // Keeping only y and w leaves the turn about the vertical axis, so the bandit doesn't tilt
    // towards a higher or lower player; the remainder needs normalizing to be a rotation again.
    body.SetRotation(Engine::Quaternion::Normalize({0, look.y, 0, look.w}));
}

void DangerSystem::RelaxBandit(DangerComponent* danger, Engine::Transform* other) {
    (void)other;
    // No walking check here, so a bandit that set off after taking aim still has its model turned
    // back.
    if (BanditComponent* bandit = AimingBandit(danger)) TurnModel(*bandit, false);
}
