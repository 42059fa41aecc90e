// The scene schema as `tiga schema` prints it: fields with their types and defaults, enums, records and
// operations taken from the type table. Whether a validator accepts the shipped scenes with it is
// scripts/check_schema.py's test (content.schema).
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "app/schema_command.h"
#include "authoring/scene_schema.h"
#include "platform/rect_transform.h"
#include "platform/type_info.h"

namespace tiga {
namespace {

// Runs the schema command and parses its output, so the tests see the text a user gets and not a
// tree in memory. From there they walk through $defs by type name to a field's schema, with
// follow() where a use refers to a shared definition. Where a check has to cover every type, the
// expected names come from the global type registry, so a newly registered type is covered without
// a change here. The last test does without the printed schema and drives SchemaDefs directly.
Json printedSchema() {
    std::ostringstream out;
    EXPECT_EQ(runSchema(out), 0);
    return Json::parse(out.str());
}

// The def a {"$ref": "#/$defs/NAME"} names.
const Json& follow(const Json& schema, const Json& maybeRef) {
    // A schema written in place comes back as it is, so callers need not know which kind they
    // hold. The result refers into the arguments, which must outlive it.
    if (!maybeRef.contains("$ref")) return maybeRef;
    std::string ref = maybeRef["$ref"].get<std::string>();
    EXPECT_EQ(ref.rfind("#/$defs/", 0), 0u) << ref;
    // The prefix "#/$defs/" is 8 characters long, so "#/$defs/rect_2" leaves "rect_2".
    return schema["$defs"][ref.substr(8)];
}

TEST(SceneSchema, FieldsHaveTheirTypeAndTheValueOfAFreshComponentAsDefault) {
    Json schema = printedSchema();
    struct Case {
        const char* type;
        const char* field;
        const char* kind;
        Json value;
    };
    // One row for each JSON type a field can show here. The values repeat the components' own
    // defaults, so a default changed there has to be changed here too.
    const Case cases[] = {
        {"Text", "fontSize", "integer", 36},
        {"Text", "text", "string", ""},
        {"Button", "pressedScale", "number", 0.95},
        {"Image", "fillClockwise", "boolean", true},
        {"EventSystem", "selectionRingColor", "array", Json::array({0.1, 0.35, 0.95, 1})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        const Json& field = schema["$defs"][c.type]["properties"][c.field];
        EXPECT_EQ(field["type"], c.kind);
        // Compared exactly: a pressed scale printed as a number merely close to 0.95 fails.
        EXPECT_EQ(field["default"], c.value);
        EXPECT_TRUE(field.contains("description"));
    }
    // A colour takes three or four numbers from 0 to 1.
    const Json& colour = schema["$defs"]["Text"]["properties"]["color"];
    EXPECT_EQ(colour["minItems"], 3);
    EXPECT_EQ(colour["maxItems"], 4);
    EXPECT_EQ(colour["items"]["maximum"], 1);
}

TEST(SceneSchema, EnumsListTheirNamesInOrder) {
    Json schema = printedSchema();
    const Json& alignment = schema["$defs"]["GridLayout"]["properties"]["childAlignment"];
    EXPECT_EQ(alignment["type"], "string");
    // JSON arrays compare element by element, so the same names in another order, sorted for
    // instance, do not pass.
    EXPECT_EQ(alignment["enum"], Json::parse(R"(["upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter",
                                               "middleRight", "lowerLeft", "lowerCenter", "lowerRight"])"));
    EXPECT_EQ(alignment["default"], "upperLeft");
}

TEST(SceneSchema, RecordsAreOneDefThatEveryUseRefersTo) {
    Json schema = printedSchema();
    const Json& grid = schema["$defs"]["GridLayout"]["properties"]["padding"];
    const Json& row = schema["$defs"]["HorizontalLayout"]["properties"]["padding"];
    ASSERT_TRUE(grid.contains("$ref"));
    EXPECT_EQ(grid["$ref"], row["$ref"]);
    // The default stands beside the reference, in the field that uses the record, so two fields
    // can share a def and still start from different values.
    EXPECT_EQ(grid["default"], Json::parse(R"({"left": 0, "right": 0, "top": 0, "bottom": 0})"));
    const Json& padding = follow(schema, grid);
    EXPECT_EQ(padding["type"], "object");
    // Keys outside the record are refused, which is how a misspelt side gets noticed.
    EXPECT_EQ(padding["additionalProperties"], false);
    for (const char* side : {"left", "right", "top", "bottom"}) EXPECT_EQ(padding["properties"][side]["type"], "number") << side;
    // Lists of records refer to the record's def too; its fields have defaults of their own.
    const Json& question = follow(schema, schema["$defs"]["ZuvoGameController"]["properties"]["questions"]["items"]);
    EXPECT_EQ(question["properties"]["question"]["type"], "string");
    EXPECT_EQ(question["properties"]["image"]["default"], nullptr);
}

TEST(SceneSchema, CallsNameEveryOperationOfEveryTypeOnce) {
    Json schema = printedSchema();
    const Json& call = follow(schema, schema["$defs"]["Button"]["properties"]["onClick"]["items"]);
    EXPECT_EQ(call["additionalProperties"], false);
    // A set keeps an operation name once however many types have it, and in sorted order, which is
    // the order the printed list must have.
    std::set<std::string> expected;
    for (auto& name : schema["$defs"]["scene.component"]["properties"]["type"]["enum"])
        for (auto& op : TypeRegistry::global().find(name.get<std::string>())->operations) expected.insert(op.name);
    auto listed = call["properties"]["call"]["enum"].get<std::vector<std::string>>();
    EXPECT_EQ(listed, std::vector<std::string>(expected.begin(), expected.end()));  // sorted, no repeats
    // Both sides above derive from the registered types, so two empty lists would agree; these
    // names show that there was something to compare.
    for (const char* op : {"Load", "Quit", "Show", "Hide", "Toggle", "Relay"})
        EXPECT_TRUE(expected.count(op)) << op;
}

TEST(SceneSchema, EveryTypeHasADefOfItsSettableFieldsOnly) {
    Json schema = printedSchema();
    const Json& component = schema["$defs"]["scene.component"];
    // Joined with ", " to match the registry's own listing, so a missing type, an extra one or a
    // different order all fail.
    std::string names;
    for (auto& name : component["properties"]["type"]["enum"]) names += (names.empty() ? "" : ", ") + name.get<std::string>();
    EXPECT_EQ(names, TypeRegistry::global().names());
    ASSERT_EQ(component["allOf"].size(), component["properties"]["type"]["enum"].size());
    // Each branch ties one value of "type" to the def of that name, which is what makes a
    // validator check a component against its own fields.
    for (auto& branch : component["allOf"]) {
        auto name = branch["if"]["properties"]["type"]["const"].get<std::string>();
        SCOPED_TRACE(name);
        EXPECT_EQ(branch["then"]["$ref"], "#/$defs/" + name);
        const Json& def = schema["$defs"][name];
        EXPECT_EQ(def["additionalProperties"], false);
        // As unknown keys are refused, a def without these two would reject any component that
        // names its type.
        EXPECT_TRUE(def["properties"].contains("type") && def["properties"].contains("enabled"));
        // Checked both ways: a settable field must be in the def, and a state field must not.
        for (auto& f : TypeRegistry::global().find(name)->fields.fields)
            EXPECT_EQ(def["properties"].contains(f.name), !f.state) << f.name;
    }
}

TEST(SceneSchema, SetKeysEndingAtAFieldHaveItsSchema) {
    Json schema = printedSchema();
    const Json& patterns = schema["$defs"]["scene.set"]["patternProperties"];
    // The doubled backslash is a plain \. in the pattern. The (^|/) makes the type name start a
    // path segment: "Canvas/Title/Text.text" matches, "Canvas/MyText.text" does not.
    EXPECT_EQ(patterns["(^|/)Text\\.text$"]["type"], "string");
    EXPECT_EQ(patterns["(^|/)Text\\.fontSize$"]["type"], "integer");
    // Here the last segment is an object of whatever name, without a slash or a dot, as in
    // "Canvas/Title.active".
    EXPECT_EQ(patterns["(^|/)[^/.]+\\.active$"]["type"], "boolean");
    EXPECT_FALSE(patterns.contains("(^|/)EventSystem\\.selected$"));  // state
    EXPECT_FALSE(schema["$defs"]["scene.set"].contains("additionalProperties"));  // deeper paths: anything
}

TEST(SchemaDefs, ARecordTakesAFreeNameOnceAndIsReferredToAfter) {
    SchemaDefs defs;
    // With "rect" taken, the record has to move on to "rect_2"; a shared name would let one def
    // replace the other.
    defs.reserve("rect");  // a component type of that name, say
    Json first = valueType<RectTransform>().schema(defs);
    EXPECT_EQ(first, Json({{"$ref", "#/$defs/rect_2"}}));
    EXPECT_EQ(valueType<RectTransform>().schema(defs), first);
    // One def after two uses, and the reserved name is not listed as a def itself. Asserted, since
    // the next line looks the def up.
    ASSERT_EQ(defs.all().size(), 1u);
    EXPECT_EQ(defs.all().at("rect_2")["properties"]["position"]["default"], Json::array({0, 0}));
}

}  // namespace
}  // namespace tiga
