// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <gtest/gtest.h>

#include "platform/net/FakeHttpTransport.h"
#include "platform/net/HttpClient.h"

namespace dravel::platform {
namespace {

class FakeHttpTransportTest : public ::testing::Test {
  protected:
    FakeHttpTransport fake;
    HttpClient client{fake};
};

TEST_F(FakeHttpTransportTest, CannedRepliesArriveOnTheNextPollAndRequestsAreRecorded) {
    fake.SetReply("http://game/TXT/a.txt", "roster");
    fake.SetReply("http://game/set_text.php", "", 500);
    const auto get = client.Get("http://game/TXT/a.txt");
    const auto post = client.Post("http://game/set_text.php", {{"file", "f"}, {"data", "d"}});
    EXPECT_FALSE(get->Done());
    EXPECT_FALSE(post->Done());

    client.Poll();
    EXPECT_TRUE(get->Succeeded());
    EXPECT_EQ(get->Text(), "roster");
    EXPECT_EQ(get->Status(), 200);
    EXPECT_TRUE(post->Done());
    EXPECT_FALSE(post->Succeeded()) << "a status outside 2xx is a failure";
    EXPECT_EQ(post->Error(), "HTTP status 500");
    EXPECT_EQ(post->Status(), 500);

    ASSERT_EQ(fake.Sent().size(), 2u);
    EXPECT_EQ(fake.Sent()[0].method, "GET");
    EXPECT_EQ(fake.Sent()[0].url, "http://game/TXT/a.txt");
    EXPECT_TRUE(fake.Sent()[0].form.empty());
    EXPECT_EQ(fake.Sent()[1].method, "POST");
    EXPECT_EQ(fake.Sent()[1].form, (HttpForm{{"file", "f"}, {"data", "d"}}));
}

TEST_F(FakeHttpTransportTest, ErrorsAndUnknownAddressesFailTheRequest) {
    fake.SetError("http://down/", "Couldn't connect to server");
    const auto down = client.Get("http://down/");
    const auto unknown = client.Get("http://nowhere/");
    client.Poll();

    EXPECT_TRUE(down->Done());
    EXPECT_EQ(down->Error(), "Couldn't connect to server");
    EXPECT_EQ(down->Text(), "");
    EXPECT_EQ(unknown->Error(), "no fake reply for http://nowhere/");
}

TEST_F(FakeHttpTransportTest, HeldRequestsWaitAndTakeTheReplyRegisteredWhenTheyComplete) {
    fake.SetHold(true);
    fake.SetReply("http://prices/", "old");
    const auto request = client.Get("http://prices/");
    client.Poll();
    client.Poll();
    EXPECT_FALSE(request->Done());
    EXPECT_EQ(client.Pending(), 1u);

    fake.SetReply("http://prices/", "new");
    EXPECT_EQ(fake.CompleteAll(), 1u);
    EXPECT_EQ(request->Text(), "new");
    EXPECT_EQ(client.Pending(), 0u);

    // A later completion never changes a finished request.
    request->Fail("late");
    EXPECT_EQ(request->Error(), "");
}

}  // namespace
}  // namespace dravel::platform
