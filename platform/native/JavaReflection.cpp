#include "platform/native/JavaReflection.h"

#include "platform/native/JavaException.h"

namespace Platform::Native {

namespace {

std::shared_ptr<JArray> ArrayArgument(const JValue& value) {
    if (value.type() != JType::Array)
        throw JavaException("java.lang.IllegalArgumentException", "Argument is not an array");
    return value.AsArray();
}

JValue& Element(JArray& array, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= array.elements.size())
        throw JavaException("java.lang.ArrayIndexOutOfBoundsException",
                            "Index " + std::to_string(index) + " out of bounds for length " +
                                std::to_string(array.elements.size()));
    return array.elements[static_cast<size_t>(index)];
}

} // namespace

JavaClassObject::JavaClassObject(std::string name) : NativeInstance(ClassPath), name_(std::move(name)) {}

JValue JavaClassObject::Call(std::string_view method, const JArgs& args) {
    if (method == "getName" && args.empty()) return name_;
    JavaException::NoSuchMethod(classPath(), method, args);
}

std::string JavaClassObject::Describe() const {
    return "class " + name_;
}

JValue JavaReflectArrayClass::CallStatic(std::string_view method, const JArgs& args) {
    if (method == "newInstance" && ArgsMatch(args, {JType::Object, JType::Int32})) {
        auto elementClass = args[0].AsObject().As<JavaClassObject>();
        if (!elementClass) throw JavaException("java.lang.NullPointerException", "element class");
        if (args[1].AsInt() < 0)
            throw JavaException("java.lang.NegativeArraySizeException", std::to_string(args[1].AsInt()));
        return std::make_shared<JArray>(
            JArray{elementClass->name(), std::vector<JValue>(static_cast<size_t>(args[1].AsInt()))});
    }
    if (method == "getLength" && args.size() == 1)
        return static_cast<int32_t>(ArrayArgument(args[0])->elements.size());
    if (method == "get" && args.size() == 2 && args[1].type() == JType::Int32)
        return Element(*ArrayArgument(args[0]), args[1].AsInt());
    if (method == "set" && args.size() == 3 && args[1].type() == JType::Int32) {
        Element(*ArrayArgument(args[0]), args[1].AsInt()) = args[2];
        return {};
    }
    JavaException::NoSuchMethod(classPath(), method, args);
}

} // namespace Platform::Native
