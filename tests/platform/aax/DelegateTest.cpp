// Tapers, displays and AAX_CParameter of the AAX layer.
#include <gtest/gtest.h>

#include <map>

#include "aaxlayer/AAX_CParameter.h"
#include "aaxlayer/AAX_CParameterManager.h"
#include "aaxlayer/hosting/HostServices.h"

// Unit tests for the AAX layer's tapers, display delegates, AAX_CParameter and
// AAX_CParameterManager. Tapers convert between normalized 0 to 1 values and real values, and
// display delegates convert values to and from text. Both are first checked on their own, then
// combined in parameters, first without a host and then under a recording automation delegate,
// where a set becomes a request instead of a change. The manager test also covers the identifier
// rules and the packet dispatcher's dirty flags.
TEST(AaxTaper, LinearOnDoubleMapsEndsAndLimitsOutsideValues) {
    const AAX_CLinearTaperDelegate<double, 0> taper(-30.0, 30.0);
    EXPECT_EQ(taper.NormalizedToReal(0.0), -30.0);
    EXPECT_EQ(taper.NormalizedToReal(1.0), 30.0);
    EXPECT_EQ(taper.NormalizedToReal(0.5), 0.0);
    EXPECT_EQ(taper.NormalizedToReal(7.0), 30.0);
    // A NaN normalized value gives the minimum, -30.
    EXPECT_EQ(taper.NormalizedToReal(std::nan("")), -30.0);
    EXPECT_EQ(taper.RealToNormalized(90.0), 1.0);
    EXPECT_EQ(taper.RealToNormalized(-90.0), 0.0);
}

TEST(AaxTaper, LinearOnIntRoundsToTheNearestValue) {
    const AAX_CLinearTaperDelegate<std::int32_t, 0> taper(0, 2);
    EXPECT_EQ(taper.NormalizedToReal(0.0), 0);
    // Normalized values scale to 0..2 and are rounded: 0.3 gives 0.6 and so 1, and 0.8 gives 1.6
    // and so 2.
    EXPECT_EQ(taper.NormalizedToReal(0.3), 1);
    EXPECT_EQ(taper.NormalizedToReal(0.5), 1);
    EXPECT_EQ(taper.NormalizedToReal(0.8), 2);
    EXPECT_EQ(taper.RealToNormalized(1), 0.5);
    const AAX_CLinearTaperDelegate<std::int32_t, 0> single(3, 3);
    // A range that holds a single value maps that value to normalized 0.
    EXPECT_EQ(single.RealToNormalized(3), 0.0);
}

TEST(AaxTaper, BinaryAndClones) {
    const AAX_CBinaryTaperDelegate<bool> taper;
    // The binary taper turns true at 0.5 and above.
    EXPECT_FALSE(taper.NormalizedToReal(0.49));
    EXPECT_TRUE(taper.NormalizedToReal(0.5));
    EXPECT_EQ(taper.RealToNormalized(true), 1.0);
    std::unique_ptr<AAX_ITaperDelegate<bool>> copy(taper.Clone());
    EXPECT_TRUE(copy->NormalizedToReal(1.0));
}

TEST(AaxDisplay, TextsOfEveryDelegate) {
    AAX_CString text;
    EXPECT_TRUE(AAX_CBinaryDisplayDelegate<bool>("bypass", "on").ValueToString(false, &text));
    EXPECT_EQ(text, "bypass");
    const AAX_CUnitDisplayDelegateDecorator<double> unit(AAX_CNumberDisplayDelegate<double, 2, 0>(), "Hz");
    ASSERT_TRUE(unit.ValueToString(35.0, &text));
    EXPECT_EQ(text, "35.00Hz");
    double value = 0.0;
    ASSERT_TRUE(unit.StringToValue("120.5Hz", &value));
    EXPECT_EQ(value, 120.5);
    ASSERT_TRUE(unit.StringToValue("7", &value));
    EXPECT_EQ(value, 7.0);
    // The text parses with or without the unit suffix, but the suffix alone is refused.
    EXPECT_FALSE(unit.StringToValue("Hz", &value));
    std::unique_ptr<AAX_IDisplayDelegate<double>> copy(unit.Clone());
    ASSERT_TRUE(copy->ValueToString(-1.0, 3, &text));
    // The overload with a length of 3 gives -1., which is the first three characters of the
    // two-decimal text.
    EXPECT_EQ(text, "-1.");

    const AAX_CStringDisplayDelegate<std::int32_t> names({{0, "Wide"}, {2, "Narrow"}});
    ASSERT_TRUE(names.ValueToString(2, &text));
    EXPECT_EQ(text, "Narrow");
    // Value 1 has no name in the table, so no text is produced.
    EXPECT_FALSE(names.ValueToString(1, &text));
    std::int32_t chosen = -1;
    ASSERT_TRUE(names.StringToValue("Wide", &chosen));
    EXPECT_EQ(chosen, 0);
    EXPECT_FALSE(names.StringToValue("Medium", &chosen));
}

TEST(AaxParameter, ValuesGoThroughTheTaperAndTheHost) {
    AAX_CParameter<double> gain("g", "Gain", 5.0, AAX_CLinearTaperDelegate<double, 0>(0.0, 10.0),
                                AAX_CNumberDisplayDelegate<double, 1, 0>(), true);
    // A default of 5.0 on a 0..10 linear taper is normalized 0.5.
    EXPECT_EQ(gain.GetNormalizedValue(), 0.5);
    EXPECT_EQ(gain.GetNormalizedDefaultValue(), 0.5);
    gain.UpdateNormalizedValue(1.5); // limited
    // 1.5 is limited to 1.0, which the taper maps to 10.0.
    EXPECT_EQ(gain.RealValue(), 10.0);
    AAX_CString text;
    ASSERT_TRUE(gain.GetValueString(&text));
    EXPECT_EQ(text, "10.0");
    double normalized = 0.0;
    ASSERT_TRUE(gain.GetNormalizedValueFromString("2.5", &normalized));
    // The text is parsed to a real value and then tapered, so 2.5 out of 0..10 becomes 0.25.
    EXPECT_EQ(normalized, 0.25);
    bool flag = false;
    EXPECT_FALSE(gain.GetValueAsBool(&flag)); // not a bool parameter
    double real = 0.0;
    EXPECT_TRUE(gain.GetValueAsDouble(&real));

    // With a delegate, a set becomes a request; the host answers it (here: on no effect, so only recorded).
    aaxhost::RecordingAutomationDelegate host;
    AAX_CParameterManager manager;
    manager.Initialize(&host);
    auto* owned = new AAX_CParameter<double>(gain.Identifier(), "Gain", 5.0,
                                             AAX_CLinearTaperDelegate<double, 0>(0.0, 10.0),
                                             AAX_CNumberDisplayDelegate<double, 1, 0>(), true);
    ASSERT_EQ(manager.AddParameter(owned), AAX_SUCCESS);
    owned->Touch();
    owned->SetNormalizedValue(0.9);
    owned->Release();
    EXPECT_EQ(owned->RealValue(), 5.0); // the host has not answered
    // Touch, set and release each make one request in that order, so the set is at index 1.
    ASSERT_EQ(host.Requests().size(), 3u);
    EXPECT_EQ(host.Requests()[1].kind, aaxhost::AutomationRequest::Set);
    EXPECT_EQ(host.Requests()[1].value, 0.9);
    // Adding the parameter to the manager registered its identifier with the host.
    EXPECT_EQ(host.Registered(), std::vector<std::string>{"g"});
}

TEST(AaxParameterManager, OwnsFindsAndRefusesDuplicates) {
    AAX_CParameterManager manager;
    auto make = [](const char* id) {
        return new AAX_CParameter<bool>(id, id, false, AAX_CBinaryTaperDelegate<bool>(),
                                        AAX_CBinaryDisplayDelegate<bool>("off", "on"), true);
    };
    // An empty identifier is accepted; only a repeated identifier or a null parameter is refused.
    EXPECT_EQ(manager.AddParameter(make("")), AAX_SUCCESS);
    EXPECT_EQ(manager.AddParameter(make("1")), AAX_SUCCESS);
    EXPECT_EQ(manager.AddParameter(make("1")), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ(manager.AddParameter(nullptr), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ(manager.NumParameters(), 2);
    // The first parameter added, the one with the empty identifier, sits at index 0.
    EXPECT_EQ(manager.GetParameterIndex(""), 0);
    EXPECT_EQ(manager.GetParameterByID(nullptr), nullptr);
    // Index 2 lies past the two parameters, so no parameter comes back.
    EXPECT_EQ(manager.GetParameter(2), nullptr);
    EXPECT_EQ(manager.RemoveParameterByID("2"), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ(manager.RemoveParameterByID("1"), AAX_SUCCESS);
    EXPECT_EQ(manager.NumParameters(), 1);

    AAX_CPacketDispatcher packets;
    // The dirty flag starts clear for an identifier that was never set, and a null identifier is
    // refused.
    EXPECT_FALSE(packets.IsDirty("1"));
    EXPECT_EQ(packets.SetDirty("1", true), AAX_SUCCESS);
    EXPECT_TRUE(packets.IsDirty("1"));
    EXPECT_EQ(packets.SetDirty(nullptr, true), AAX_ERROR_INVALID_PARAMETER_ID);
}
