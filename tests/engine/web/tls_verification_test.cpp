// TLS verification is on for every request: a server whose certificate no trusted authority
// signed is refused before any request reaches it.

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "engine/backends/desktop/curl_web_backend.h"
#include "engine/core/log.h"
#include "engine/web/web_requests.h"

namespace engine {
namespace {

// OpenSSL objects are released by OpenSSL's own functions, not by `delete`, so each unique_ptr
// below needs its deleter.
struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
  void operator()(X509* certificate) const { X509_free(certificate); }
};

// A key and a certificate for 127.0.0.1 signed by that key alone, valid from a day ago for two.
struct SelfSignedIdentity {
  SelfSignedIdentity() : key(EVP_EC_gen("P-256")), certificate(X509_new()) {
    // The version field counts from zero, so 2 stands for X.509 version 3.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    // Offsets are seconds from now, and 86400 is one day. The certificate is in date, which leaves
    // its signer as the reason for the refusal.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -86400);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 86400);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // The issuer equals the subject, which is what makes the certificate self-signed.
    X509_set_issuer_name(certificate.get(), name);
    X509_set_pubkey(certificate.get(), key.get());
    // Signing comes last because the signature covers the fields set above.
    X509_sign(certificate.get(), key.get(), EVP_sha256());
  }
  std::unique_ptr<EVP_PKEY, KeyDeleter> key;
  std::unique_ptr<X509, CertificateDeleter> certificate;
};

TEST(TlsVerification, SelfSignedServerIsRefusedBeforeTheRequestIsSent) {
  LogCapture log;
  SelfSignedIdentity identity;
  ASSERT_TRUE(identity.key && identity.certificate);
  // Built from raw pointers; `identity` is declared earlier and so outlives the server.
  httplib::SSLServer server(identity.certificate.get(), identity.key.get());
  ASSERT_TRUE(server.is_valid());
  // Atomic because the handler runs on a server thread while the test thread reads the count.
  std::atomic<int> served = 0;
  server.Get("/secret", [&](const httplib::Request&, httplib::Response& res) {
    ++served;
    res.set_content("secret", "text/plain");
  });
  // Binding happens before the thread starts, so the port is known by the time the client needs
  // it.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();

  {
    // Lives in an inner scope so that the client and its transfer are gone before the server is
    // stopped.
    WebRequests web{std::make_unique<CurlWebBackend>()};
    WebRequest request = web.Get("https://127.0.0.1:" + std::to_string(port) + "/secret");
    for (int round = 0; round < 400 && !request.done(); ++round) {
      web.WaitForActivity(0.05);
      web.Poll();
    }
    ASSERT_TRUE(request.done());
    EXPECT_FALSE(request.succeeded());
    // Status 0 means that no HTTP answer was received at all.
    EXPECT_EQ(request.status(), 0);
    EXPECT_NE(request.error(), "");
    EXPECT_EQ(log.Problems(), 1) << log.Joined();
  }
  server.stop();
  thread.join();
  // Read after the join, when no handler can still be running, so the count is final.
  EXPECT_EQ(served, 0);
}

}  // namespace
}  // namespace engine
