/*
 * Fills a type registry with the engine's classes, value structs and enums, tying each C++ type
 * and the listed members to the text names by which content refers to them. Every class named in
 * Base is registered earlier in the same run, so the object model comes first and Renderer and
 * Collider precede their subclasses. Value structs and enums likewise stand ahead of the classes
 * that build on them. The calls chain on what each registration returns, and the registry passed
 * in is the only state they share. UI types are added by a separate function at the end.
 */
#include "engine/content/EngineTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/FramingBody.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshAsset.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/UiTypes.h"

namespace Engine {

// The strings are the contract with content: renaming a C++ member only means updating its pointer
// here, while changing a string stops matching the documents that use the old one. A member that
// has no Field line is unknown to the registry, so a new one that content should set must be added
// here.
void RegisterEngineTypes(TypeRegistry& registry) {
    // Root of the Base chains. Abstract marks classes that are present so that others can derive
    // from them; Component and ScriptableObject get the same mark.
    registry.Class<Object>("Engine.Object").Abstract();
    registry.Class<Component>("Engine.Component").Base<Object>().Abstract();
    // No fields are listed for Transform or GameObject: ContentReader handles placement in
    // ApplyTransform, and "tag", "layer" and "active" in ApplyObjectKeys, instead of through the
    // generic field path.
    registry.Class<Transform>("Engine.Transform").Base<Component>();
    registry.Class<GameObject>("Engine.GameObject").Base<Object>();
    registry.Class<ScriptableObject>("Engine.ScriptableObject").Base<Object>().Abstract();
    registry.Class<Camera>("Engine.Camera")
        .Base<Component>()
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane);
    // A plain value struct, hence no Base. It repeats Camera's size, angle and clip plane names
    // but has no "orthographic", so content cannot choose the projection mode through it.
    registry.Class<LensSettings>("Engine.LensSettings")
        .Field("orthographicSize", &LensSettings::orthographicSize)
        .Field("fieldOfView", &LensSettings::fieldOfView)
        .Field("nearClipPlane", &LensSettings::nearClipPlane)
        .Field("farClipPlane", &LensSettings::farClipPlane);
    registry.Class<VirtualCamera>("Engine.VirtualCamera")
        .Base<Component>()
        .Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("lens", &VirtualCamera::lens);
    registry.Class<FramingBody>("Engine.FramingBody")
        .Base<Component>()
        .Field("trackedObjectOffset", &FramingBody::trackedObjectOffset)
        .Field("cameraDistance", &FramingBody::cameraDistance);
    registry.Class<CameraBrain>("Engine.CameraBrain")
        .Base<Component>()
        .Field("defaultBlend", &CameraBrain::defaultBlend);

    // Each name is paired with its enumerator, not with a number written here, so reordering the
    // enumerators does not change what a name means.
    registry.Enum<AnimatorControllerParameterType>("Engine.AnimatorControllerParameterType")
        .Value("Float", AnimatorControllerParameterType::Float)
        .Value("Int", AnimatorControllerParameterType::Int)
        .Value("Bool", AnimatorControllerParameterType::Bool)
        .Value("Trigger", AnimatorControllerParameterType::Trigger);
    // One default per value kind: "defaultFloat", "defaultInt" and "defaultBool". Trigger has no
    // default field of its own. All three are registered whatever "type" says, so the entry's
    // shape does not depend on it.
    registry.Class<AnimatorControllerParameter>("Engine.AnimatorControllerParameter")
        .Field("name", &AnimatorControllerParameter::name)
        .Field("type", &AnimatorControllerParameter::type)
        .Field("defaultFloat", &AnimatorControllerParameter::defaultFloat)
        .Field("defaultInt", &AnimatorControllerParameter::defaultInt)
        .Field("defaultBool", &AnimatorControllerParameter::defaultBool);
    registry.Class<AnimatorControllerLayer>("Engine.AnimatorControllerLayer")
        .Field("name", &AnimatorControllerLayer::name)
        .Field("states", &AnimatorControllerLayer::states)
        .Field("defaultState", &AnimatorControllerLayer::defaultState)
        .Field("defaultWeight", &AnimatorControllerLayer::defaultWeight);
    // The controller derives from ScriptableObject while Animator below is a Component, so the
    // shared description sits in an asset and the per-object "speed" stays with the component.
    registry.Class<AnimatorController>("Engine.AnimatorController")
        .Base<ScriptableObject>()
        .Field("parameters", &AnimatorController::parameters)
        .Field("layers", &AnimatorController::layers);
    registry.Class<Animator>("Engine.Animator")
        .Base<Component>()
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed);
    registry.Class<ParticleSystem>("Engine.ParticleSystem")
        .Base<Component>()
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake);

    // The member is materials_, but content sees "materials". It is flagged NonPublic and
    // therefore also carries Serialized explicitly, unlike the public fields, which pass no flags.
    // The two renderers below add no fields and rely on this one through Base.
    registry.Class<Renderer>("Engine.Renderer")
        .Base<Component>()
        .Abstract()
        .Field("materials", &Renderer::materials_, FieldFlags::NonPublic | FieldFlags::Serialized);
    registry.Class<MeshRenderer>("Engine.MeshRenderer").Base<Renderer>();
    registry.Class<SkinnedMeshRenderer>("Engine.SkinnedMeshRenderer").Base<Renderer>();

    // Registered without fields so that the type is known by name; the mixer's "groups" and the
    // source's "outputAudioMixerGroup" come after it.
    registry.Class<AudioMixerGroup>("Engine.AudioMixerGroup").Base<ScriptableObject>();
    registry.Class<AudioMixer>("Engine.AudioMixer")
        .Base<ScriptableObject>()
        .Field("groups", &AudioMixer::groups)
        .Field("exposedParameters", &AudioMixer::exposedParameters);
    // Volume and pitch are backed by non-public members, so they take the same flag pair as
    // Renderer's materials and drop the trailing underscore in their names.
    registry.Class<AudioSource>("Engine.AudioSource")
        .Base<Component>()
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume_, FieldFlags::NonPublic | FieldFlags::Serialized)
        .Field("pitch", &AudioSource::pitch_, FieldFlags::NonPublic | FieldFlags::Serialized)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup);

    // "isTrigger" and "center" are declared once here for the box, sphere, capsule and character
    // controller, which list only what they add. Renaming either one affects content for all four.
    registry.Class<Collider>("Engine.Collider")
        .Base<Component>()
        .Abstract()
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center);
    registry.Class<BoxCollider>("Engine.BoxCollider").Base<Collider>().Field("size", &BoxCollider::size);
    registry.Class<SphereCollider>("Engine.SphereCollider")
        .Base<Collider>()
        .Field("radius", &SphereCollider::radius);
    registry.Class<CapsuleCollider>("Engine.CapsuleCollider")
        .Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
    // Derives from Collider, not from CapsuleCollider, so it registers its own "radius" and
    // "height" and has no "direction".
    registry.Class<CharacterController>("Engine.CharacterController")
        .Base<Collider>()
        .Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("skinWidth", &CharacterController::skinWidth);
    registry.Class<PhysicsLayer>("Engine.PhysicsLayer")
        .Field("layer", &PhysicsLayer::layer)
        .Field("name", &PhysicsLayer::name);
    registry.Class<PhysicsSettings>("Engine.PhysicsSettings")
        .Base<ScriptableObject>()
        .Field("layers", &PhysicsSettings::layers)
        .Field("ignoreCollisions", &PhysicsSettings::ignoreCollisions);
    // Flags marks the values as combinable: a body can hold FreezePositionX and FreezePositionZ
    // together. No name covers a whole group, so freezing all rotation takes the three
    // FreezeRotation values.
    registry.Enum<RigidbodyConstraints>("Engine.RigidbodyConstraints")
        .Flags()
        .Value("None", RigidbodyConstraints::None)
        .Value("FreezePositionX", RigidbodyConstraints::FreezePositionX)
        .Value("FreezePositionY", RigidbodyConstraints::FreezePositionY)
        .Value("FreezePositionZ", RigidbodyConstraints::FreezePositionZ)
        .Value("FreezeRotationX", RigidbodyConstraints::FreezeRotationX)
        .Value("FreezeRotationY", RigidbodyConstraints::FreezeRotationY)
        .Value("FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ);
    registry.Class<Rigidbody>("Engine.Rigidbody")
        .Base<Component>()
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("constraints", &Rigidbody::constraints);
    registry.Class<NavMeshAgent>("Engine.NavMeshAgent")
        .Base<Component>()
        .Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Field("isStopped", &NavMeshAgent::isStopped);
    // These agent dimensions are separate members from NavMeshAgent's "radius" and "height", and
    // nothing here ties the two sets together, so editing one leaves the other as it was.
    registry.Class<NavMeshBuildSettings>("Engine.NavMeshBuildSettings")
        .Field("agentRadius", &NavMeshBuildSettings::agentRadius)
        .Field("agentHeight", &NavMeshBuildSettings::agentHeight)
        .Field("agentClimb", &NavMeshBuildSettings::agentClimb)
        .Field("agentSlope", &NavMeshBuildSettings::agentSlope)
        .Field("cellSize", &NavMeshBuildSettings::cellSize)
        .Field("cellHeight", &NavMeshBuildSettings::cellHeight)
        .Field("minRegionArea", &NavMeshBuildSettings::minRegionArea);
    registry.Class<NavMeshBox>("Engine.NavMeshBox")
        .Field("center", &NavMeshBox::center)
        .Field("size", &NavMeshBox::size)
        .Field("euler", &NavMeshBox::euler);
    registry.Class<NavMeshAsset>("Engine.NavMeshAsset")
        .Base<ScriptableObject>()
        .Field("settings", &NavMeshAsset::settings)
        .Field("floors", &NavMeshAsset::floors)
        .Field("obstacles", &NavMeshAsset::obstacles);
    // Comes last, so Component, ScriptableObject and the other engine bases are already registered
    // when the UI classes are added.
    RegisterUiTypes(registry);
}

} // namespace Engine
