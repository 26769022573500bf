/*
 * Turns the JSON of an animation table into an AnimatorController, or into a list of errors that
 * say where each problem is. Text is parsed first, then a fresh AnimatorTableReader walks the
 * document. It fills parameters, then states, then transitions, replacing names by indices into
 * those lists, so the order of the passes matters. Helpers record a problem where they find it and
 * return an empty value, and reading goes on. A controller is built only if no error was recorded
 * by the end.
 */
#include "engine/animation/AnimatorTableReader.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

namespace engine::animation {

namespace {

using Json = nlohmann::json;

// Written in a transition's "from" to leave its source empty. A state of this name could not be
// told apart from that, so ReadStateName refuses it.
constexpr std::string_view kAnyState = "any";

// Joins with a dot except at the root, whose path is empty: "states[2]" and "length" give
// "states[2].length", while "" and "states" give "states".
std::string FieldPath(const std::string& path, std::string_view field) {
    return path.empty() ? std::string(field) : path + "." + std::string(field);
}

// Counts from 0 as the array does, so the third state is "states[2]".
std::string ElementPath(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

std::string Quoted(std::string_view text) {
    // Appended piece by piece: g++ 12 warns wrongly about `"'" + std::string(text)` in release builds.
    std::string quoted;
    // Includes room for the two quotes, so the appends need no second allocation.
    quoted.reserve(text.size() + 2);
    quoted += '\'';
    quoted += text;
    quoted += '\'';
    return quoted;
}

std::string_view TypeName(AnimatorParameterType type) {
    return type == AnimatorParameterType::Float ? "a float parameter" : "a trigger";
}

// Turns one table's JSON into a controller, collecting every problem on the way. Parameters are read
// first and state names before anything that refers to them, so a reference may point further down.
class AnimatorTableReader {
public:
    explicit AnimatorTableReader(const MotionLibrary& motions) : motions_(motions) {}

    // A reader is good for one call, because the collected lists are moved out into the result.
    AnimatorTableRead Read(const Json& document, std::string name) {
        if (!document.is_object()) {
            // Without an object there are no fields to read, so this problem ends the reading at
            // once and is the sole error.
            AddError("", "expected an object");
            return {nullptr, std::move(errors_)};
        }
        CheckFields(document, "", {"defaultState", "parameters", "states", "transitions"});
        ReadParameters(document);
        ReadStates(document);
        ReadTransitions(document);
        std::size_t defaultState = ReadDefaultState(document);
        // The lists may hold fillers by now, such as a state with an empty name or a target index
        // of 0. Each came with an error, so this check keeps them out of a finished controller.
        if (!errors_.empty())
            return {nullptr, std::move(errors_)};
        return {std::make_shared<const AnimatorController>(std::move(name), std::move(parameters_),
                                                           std::move(states_), std::move(transitions_),
                                                           defaultState),
                {}};
    }

private:
    void AddError(std::string path, std::string message) {
        errors_.push_back({std::move(path), std::move(message)});
    }

    // The `known` list has to match what the caller reads. A field newly supported by a reader
    // method must be added to its list too, or tables that use it are rejected.
    void CheckFields(const Json& object, const std::string& path,
                     std::initializer_list<std::string_view> known) {
        for (const auto& [field, value] : object.items()) {
            if (std::find(known.begin(), known.end(), field) == known.end())
                AddError(FieldPath(path, field), "unknown field");
        }
    }

    // The pointer leads into the caller's document and is valid only as long as that stays
    // unchanged. A field written as null is found and counts as present, not as absent.
    static const Json* Find(const Json& object, std::string_view field) {
        auto found = object.find(field);
        return found == object.end() ? nullptr : &*found;
    }

    // Reports absence only; the caller still has to check the type of what it gets.
    const Json* Required(const Json& object, const std::string& path, std::string_view field) {
        const Json* value = Find(object, field);
        if (value == nullptr)
            AddError(FieldPath(path, field), "missing");
        return value;
    }

    bool ExpectObject(const Json& value, const std::string& path) {
        if (value.is_object())
            return true;
        AddError(path, "expected an object");
        return false;
    }

    // An optional array field; nullptr when absent or (reported) not an array.
    const Json* OptionalArray(const Json& object, const std::string& path, std::string_view field) {
        const Json* value = Find(object, field);
        if (value != nullptr && !value->is_array()) {
            AddError(FieldPath(path, field), "expected an array");
            return nullptr;
        }
        return value;
    }

    // Refusing the empty string also protects ResolveState. A state whose name was bad keeps an
    // empty name, and since the names looked up there have passed through here, none can match it.
    std::optional<std::string> AsName(const Json& value, const std::string& path) {
        if (value.is_string() && !value.get_ref<const std::string&>().empty())
            return value.get<std::string>();
        AddError(path, "expected a non-empty string");
        return std::nullopt;
    }

    std::optional<std::string> RequiredName(const Json& object, const std::string& path,
                                            std::string_view field) {
        const Json* value = Required(object, path, field);
        return value != nullptr ? AsName(*value, FieldPath(path, field)) : std::nullopt;
    }

    // Both limits are inclusive, and `expectation` is the whole message for a wrong type and for a
    // value out of range alike. With limits 0 and 1, the value 1 passes and 1.5 is reported.
    std::optional<float> AsNumber(const Json& value, const std::string& path, float low, float high,
                                  std::string_view expectation) {
        // Compared as a double: converting one beyond the float range to float is undefined.
        if (value.is_number()) {
            const auto number = value.get<double>();
            if (number >= static_cast<double>(low) && number <= static_cast<double>(high))
                return static_cast<float>(number);
        }
        AddError(path, std::string(expectation));
        return std::nullopt;
    }

    // JSON's integers only: 2.0 or "2" would hide a typo in a table that otherwise reads as numbers.
    std::optional<int> AsWholeNumber(const Json& value, const std::string& path) {
        if (value.is_number_integer()) {
            const auto number = value.get<std::int64_t>();
            // Checked before narrowing: 3000000000 fits 64 bits but not a 32-bit int, so it is
            // reported instead of turning into another number.
            if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
                return static_cast<int>(number);
        }
        AddError(path, "expected a whole number");
        return std::nullopt;
    }

    void ReadParameters(const Json& document) {
        const Json* list = OptionalArray(document, "", "parameters");
        if (list == nullptr)
            return;
        for (std::size_t i = 0; i < list->size(); ++i)
            ReadParameter((*list)[i], ElementPath("parameters", i));
    }

    // Reads name and type before acting on either, so an entry with both wrong shows both errors
    // at once.
    void ReadParameter(const Json& entry, const std::string& path) {
        if (!ExpectObject(entry, path))
            return;
        CheckFields(entry, path, {"name", "type", "default"});
        std::optional<std::string> name = RequiredName(entry, path, "name");
        std::optional<AnimatorParameterType> type = ReadParameterType(entry, path);
        if (!name)
            return;
        // DeclareName comes first so that it runs even when the type is bad: the name is then
        // taken, and a later entry that repeats it is reported as a duplicate. Names that end here
        // are remembered, so that ResolveParameter does not add a "no parameter" error for each
        // use.
        if (!DeclareName(parameterPaths_, *name, FieldPath(path, "name")) || !type) {
            brokenParameters_.insert(*name);
            return;
        }
        AnimatorParameter parameter{*name, *type, 0.0f};
        if (const Json* initial = Find(entry, "default")) {
            if (*type == AnimatorParameterType::Trigger)
                AddError(FieldPath(path, "default"), "a trigger starts unset and has no default");
            else if (auto number =
                         AsNumber(*initial, FieldPath(path, "default"), -kHuge, kHuge, "expected a number"))
                parameter.defaultValue = *number;
        }
        // Reached even after a bad default. The parameter then exists with 0, and references to it
        // resolve without follow-on errors.
        parameters_.push_back(std::move(parameter));
    }

    std::optional<AnimatorParameterType> ReadParameterType(const Json& entry, const std::string& path) {
        const Json* type = Required(entry, path, "type");
        if (type == nullptr)
            return std::nullopt;
        // Comparing a JSON value with a string is false for other types, so a number or null falls
        // through to the error without a type check of its own.
        if (*type == "float")
            return AnimatorParameterType::Float;
        if (*type == "trigger")
            return AnimatorParameterType::Trigger;
        AddError(FieldPath(path, "type"), "expected \"float\" or \"trigger\"");
        return std::nullopt;
    }

    // False (and reported) when `name` was already declared in this list.
    bool DeclareName(std::vector<std::pair<std::string, std::string>>& declared, const std::string& name,
                     const std::string& path) {
        // A duplicate is not stored, so a third entry of the same name still points to the first
        // declaration.
        for (const auto& [existing, existingPath] : declared) {
            if (existing == name) {
                AddError(path, Quoted(name) + " is declared twice (first at " + existingPath + ")");
                return false;
            }
        }
        declared.emplace_back(name, path);
        return true;
    }

    void ReadStates(const Json& document) {
        const Json* list = Required(document, "", "states");
        if (list == nullptr)
            return;
        // At least one state must exist, because a table without "defaultState" starts in state 0.
        if (!list->is_array() || list->empty()) {
            AddError("states", "expected a non-empty array");
            return;
        }
        // Pushes one state per array element, broken ones included, so states_[i] belongs to
        // element i in the second loop. Skipping a broken element would shift each later index.
        for (std::size_t i = 0; i < list->size(); ++i)
            states_.push_back(ReadStateName((*list)[i], ElementPath("states", i)));
        for (std::size_t i = 0; i < list->size(); ++i) {
            // An element that is not an object was reported in the first loop; reading its body
            // would only add errors about missing fields.
            if ((*list)[i].is_object())
                ReadStateBody((*list)[i], ElementPath("states", i), states_[i]);
        }
    }

    // Gives a state with default values and the name filled in. If the name is missing, reserved
    // or already taken, the error is recorded and the name stays empty.
    AnimatorState ReadStateName(const Json& entry, const std::string& path) {
        AnimatorState state;
        if (!ExpectObject(entry, path))
            return state;
        std::optional<std::string> name = RequiredName(entry, path, "name");
        if (!name)
            return state;
        if (*name == kAnyState) {
            AddError(FieldPath(path, "name"),
                     "'any' stands for every state in transitions and cannot name one");
        } else if (DeclareName(statePaths_, *name, FieldPath(path, "name"))) {
            state.name = *name;
        }
        return state;
    }

    // `state` refers to an element of states_, so nothing called from here may add states: growing
    // the vector could leave the reference dangling.
    void ReadStateBody(const Json& entry, const std::string& path, AnimatorState& state) {
        CheckFields(entry, path, {"name", "length", "loop", "next", "speedParameter", "motion", "events"});
        if (const Json* length = Required(entry, path, "length")) {
            if (auto seconds = AsNumber(*length, FieldPath(path, "length"), kShortestClip, kHuge,
                                        "expected a number of seconds, at least 0.01"))
                state.length = *seconds;
        }
        if (const Json* loop = Find(entry, "loop")) {
            if (loop->is_boolean())
                state.loop = loop->get<bool>();
            else
                AddError(FieldPath(path, "loop"), "expected true or false");
        }
        // Has to follow the reading of "loop", which it depends on. A state loops by default, so
        // one with a "next" must also say "loop": false.
        ReadNextState(entry, path, state);
        if (const Json* parameter = Find(entry, "speedParameter")) {
            if (auto name = AsName(*parameter, FieldPath(path, "speedParameter")))
                state.speedParameter =
                    ResolveParameter(*name, AnimatorParameterType::Float, FieldPath(path, "speedParameter"));
        }
        ReadMotion(entry, path, state);
        ReadEvents(entry, path, state);
    }

    void ReadNextState(const Json& entry, const std::string& path, AnimatorState& state) {
        const Json* next = Find(entry, "next");
        if (next == nullptr)
            return;
        std::string nextPath = FieldPath(path, "next");
        std::optional<std::string> name = AsName(*next, nextPath);
        if (!name)
            return;
        if (state.loop) {
            AddError(nextPath, "a looping clip never ends, so it has no next state");
            return;
        }
        state.next = ResolveState(*name, nextPath);
    }

    void ReadMotion(const Json& entry, const std::string& path, AnimatorState& state) {
        const Json* motion = Find(entry, "motion");
        if (motion == nullptr)
            return;
        std::string motionPath = FieldPath(path, "motion");
        std::optional<std::string> name = AsName(*motion, motionPath);
        if (!name)
            return;
        // The motion is copied into the state, so the state does not point at the library's entry.
        if (const ProceduralMotion* registered = motions_.Find(*name))
            state.motion = *registered;
        else
            AddError(motionPath, "no motion " + Quoted(*name) +
                                     " is registered (registered: " + motions_.NameList() + ")");
    }

    void ReadEvents(const Json& entry, const std::string& path, AnimatorState& state) {
        const Json* list = OptionalArray(entry, path, "events");
        if (list == nullptr)
            return;
        std::string listPath = FieldPath(path, "events");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& event = (*list)[i];
            std::string eventPath = ElementPath(listPath, i);
            if (!ExpectObject(event, eventPath))
                continue;
            CheckFields(event, eventPath, {"time", "operation", "int"});
            std::optional<float> time;
            if (const Json* value = Required(event, eventPath, "time"))
                time = AsNumber(*value, FieldPath(eventPath, "time"), 0.0f, 1.0f,
                                "expected a number between 0 and 1");
            std::optional<std::string> operation = RequiredName(event, eventPath, "operation");
            // Starts at 0 rather than empty, because an absent "int" means 0. If it is empty after
            // the next step, the value was bad, and the event is dropped below like one without a
            // time or operation.
            std::optional<int> number = 0;
            if (auto found = event.find("int"); found != event.end())
                number = AsWholeNumber(*found, FieldPath(eventPath, "int"));
            if (time && operation && number)
                state.events.push_back({*time, std::move(*operation), *number});
        }
        // The stable sort keeps the table's order for equal times: "Attack" at 0.5, "Step" at 0.2
        // and "PlayEffect" at 0.5 become Step, Attack, PlayEffect.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }

    void ReadTransitions(const Json& document) {
        const Json* list = OptionalArray(document, "", "transitions");
        if (list == nullptr)
            return;
        for (std::size_t i = 0; i < list->size(); ++i)
            ReadTransition((*list)[i], ElementPath("transitions", i));
    }

    // Needs the parameters and states to be complete, since it looks up indices in both. The
    // transition is stored even when a part failed to resolve; the recorded error keeps it from
    // being used.
    void ReadTransition(const Json& entry, const std::string& path) {
        if (!ExpectObject(entry, path))
            return;
        CheckFields(entry, path, {"from", "trigger", "when", "to"});
        AnimatorTransition transition;
        // An unresolved name leaves `from` empty just as "any" does. ResolveState has recorded an
        // error in that case, so the transition cannot end up starting from every state.
        if (auto from = RequiredName(entry, path, "from"); from && *from != kAnyState)
            transition.from = ResolveState(*from, FieldPath(path, "from"));
        // The 0 is only a filler for a name that ResolveState has already reported.
        if (auto to = RequiredName(entry, path, "to"))
            transition.to = ResolveState(*to, FieldPath(path, "to")).value_or(0);
        const Json* trigger = Find(entry, "trigger");
        if (trigger != nullptr) {
            if (auto name = AsName(*trigger, FieldPath(path, "trigger")))
                transition.trigger =
                    ResolveParameter(*name, AnimatorParameterType::Trigger, FieldPath(path, "trigger"));
        }
        const Json* when = Find(entry, "when");
        if (when != nullptr)
            ReadConditions(*when, FieldPath(path, "when"), transition);
        // Tests whether the fields are present, not whether they resolved, so a misspelt trigger
        // gives its own error and not this one as well.
        if (trigger == nullptr && when == nullptr)
            AddError(path, "expected a \"trigger\" or a \"when\" condition");
        transitions_.push_back(std::move(transition));
    }

    // "when" holds one condition or an array of them, all of which must hold.
    void ReadConditions(const Json& when, const std::string& path, AnimatorTransition& transition) {
        // The form decides the path in errors: a single condition is reported at
        // "transitions[1].when", the first of an array at "transitions[1].when[0]".
        if (!when.is_array()) {
            ReadCondition(when, path, transition);
            return;
        }
        for (std::size_t i = 0; i < when.size(); ++i)
            ReadCondition(when[i], ElementPath(path, i), transition);
    }

    void ReadCondition(const Json& value, const std::string& path, AnimatorTransition& transition) {
        // A value that is not a string and a string that does not parse both end as nullopt and
        // share one message.
        std::optional<WrittenCondition> written =
            value.is_string() ? ParseFloatCondition(value.get_ref<const std::string&>()) : std::nullopt;
        if (!written) {
            AddError(path, "expected a condition like \"Speed > 0.1\"");
            return;
        }
        // The condition keeps the parameter's index instead of its name. Since a float is asked
        // for, a trigger used here is reported as "'Attack' is a trigger, not a float parameter".
        if (auto parameter = ResolveParameter(written->parameter, AnimatorParameterType::Float, path))
            transition.conditions.push_back({*parameter, written->comparison, written->threshold});
    }

    // Returns 0 for a bad name as well as for an absent field; the bad name has left an error, so
    // Read discards that index.
    std::size_t ReadDefaultState(const Json& document) {
        const Json* value = Find(document, "defaultState");
        if (value == nullptr)
            return 0;
        std::optional<std::string> name = AsName(*value, "defaultState");
        std::optional<std::size_t> index = name ? ResolveState(*name, "defaultState") : std::nullopt;
        return index.value_or(0);
    }

    // The index found is also the element's position in the table's "states" array. Usable once
    // the first loop of ReadStates has named the states.
    std::optional<std::size_t> ResolveState(const std::string& name, const std::string& path) {
        for (std::size_t i = 0; i < states_.size(); ++i) {
            if (states_[i].name == name)
                return i;
        }
        AddError(path, "no state " + Quoted(name));
        return std::nullopt;
    }

    std::optional<std::size_t> ResolveParameter(const std::string& name, AnimatorParameterType type,
                                                const std::string& path) {
        for (std::size_t i = 0; i < parameters_.size(); ++i) {
            if (parameters_[i].name != name)
                continue;
            // Names in parameters_ are unique, so the first match decides and a wrong type ends
            // the search.
            if (parameters_[i].type == type)
                return i;
            AddError(path, Quoted(name) + " is " + std::string(TypeName(parameters_[i].type)) + ", not " +
                               std::string(TypeName(type)));
            return std::nullopt;
        }
        if (brokenParameters_.count(name) == 0)
            AddError(path, "no parameter " + Quoted(name));
        return std::nullopt;
    }

    // Held by reference, so the library must outlive the reader. ReadAnimatorTable keeps to this
    // by using the reader for a single call.
    const MotionLibrary& motions_;

    // Limits clip lengths from above and parameter defaults on both sides, well inside the float
    // range.
    static constexpr float kHuge = 1.0e9f;
    // Shorter clips would fire their events hundreds of times per frame.
    static constexpr float kShortestClip = 0.01f;

    // Whether this is empty decides success, so code that leaves a filler in the lists below must
    // also add an entry here.
    std::vector<AnimatorTableError> errors_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<std::pair<std::string, std::string>> parameterPaths_;  // name, where it was declared
    std::vector<std::pair<std::string, std::string>> statePaths_;
    // Names with a faulty declaration. They are consulted only after parameters_ gave no match, so
    // the good first declaration of a duplicated name still resolves.
    std::set<std::string, std::less<>> brokenParameters_;
};

// "parse error at line 1, column 2: syntax error ..." without the library's bracketed prefix.
std::string DescribeParseError(const Json::exception& error) {
    std::string what = error.what();
    std::size_t prefixEnd = what.find("] ");
    // The 2 skips the bracket and the space; a text without that pair is returned whole.
    return prefixEnd == std::string::npos ? what : what.substr(prefixEnd + 2);
}

}  // namespace

// The name goes into the controller only. Errors do not carry it, so a caller that logs them has
// to add which table they belong to.
AnimatorTableRead ReadAnimatorTable(const nlohmann::json& document, std::string name,
                                    const MotionLibrary& motions) {
    return AnimatorTableReader(motions).Read(document, std::move(name));
}

AnimatorTableRead ReadAnimatorTableText(std::string_view text, std::string name,
                                        const MotionLibrary& motions) {
    Json document;
    try {
        // Only parsing is guarded. The reader tests the type before it takes a value out, so a
        // wrong type becomes an error entry and not an exception.
        document = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& error) {
        // Syntax errors and numbers beyond the double range (1e309) alike.
        return {nullptr, {{"", "not valid JSON: " + DescribeParseError(error)}}};
    }
    return ReadAnimatorTable(document, std::move(name), motions);
}

}  // namespace engine::animation
