#pragma once

#include "platform/native/NativeClass.h"
#include "platform/native/NativeInstance.h"

#include <string>

namespace Platform::Native {

// A "java.lang.Class" object naming a class: what a JClass becomes when passed as an argument.
class JavaClassObject final : public NativeInstance {
public:
    static constexpr const char* ClassPath = "java.lang.Class";

    explicit JavaClassObject(std::string name);

    const std::string& name() const { return name_; }
    JValue Call(std::string_view method, const JArgs& args) override; // getName
    std::string Describe() const override;

private:
    std::string name_;
};

// "java.lang.reflect.Array": newInstance(Class, int), getLength(Object), get(Object, int),
// set(Object, int, Object). Elements of a new array are null.
class JavaReflectArrayClass final : public NativeClass {
public:
    static constexpr const char* ClassPath = "java.lang.reflect.Array";

    JavaReflectArrayClass() : NativeClass(ClassPath) {}
    JValue CallStatic(std::string_view method, const JArgs& args) override;
};

} // namespace Platform::Native
